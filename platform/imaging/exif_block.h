// The EXIF block of `Image::exif`: taken out of a file, corrected, and put into another. Built on Exiv2.
#pragma once

#include <QByteArray>
#include <QSize>

namespace orvane::imaging {

/// The block of a TIFF, camera RAW, PNG, PSD or JP2 file; empty when it has none that can be read. The tags that
/// every TIFF file has, such as its size, do not make a block by themselves. Of a JPEG file, the first APP1 segment
/// of EXIF data as it stands, found among the segments before the first scan whatever the others hold. Neither needs
/// pixels that can be decoded.
QByteArray exifOfFile(const QByteArray& file);

/// The block for a copy of this size: without the thumbnail, which may show what was cut away, and short enough
/// for a JPEG segment.
QByteArray exifForCopy(const QByteArray& block, QSize size);

/// A TIFF or JP2 file with the block in it, as `exifForCopy` makes it. Throws when that fails.
QByteArray fileWithExif(const QByteArray& file, const QByteArray& block, QSize size);

/// The block with an orientation that leaves the pixels as they are.
QByteArray uprightExif(const QByteArray& block);

} // namespace orvane::imaging
