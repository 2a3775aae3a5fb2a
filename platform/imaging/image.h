// An image in memory, with what its file said about it. Nothing in this room needs a display, and all of it but the
// scanner may be used on many threads at once.
#pragma once

#include "platform/imaging/file_types.h"

#include <QImage>

#include <functional>

namespace orvane::imaging {

enum class PixelFormat { Device, Bits1, Bits4, Bits8, Bits15, Bits16, Bits24, Bits32, Custom };

/// "24位" and the like.
QString GetBitDepthText(PixelFormat format);

/// `Custom` for a depth that has no name of its own, such as 48.
PixelFormat pixelFormatOfBits(int bitsPerPixel);

/// The depth of pixels in memory, without their padding.
PixelFormat pixelFormatOf(const QImage& pixels);

/// A value that is cheap to copy: the pixels are shared until they are changed.
struct Image {
    /// As the file stores them: the EXIF orientation is not applied. Their QImage format follows the file's depth.
    QImage pixels;
    /// What it was read from; `Unknown` for an image that was scanned or made.
    FileType fileType = FileType::Unknown;
    /// The file's own depth, until an operation changes the depth.
    PixelFormat pixelFormat = PixelFormat::Device;
    /// The size in the file. It is larger than `size()` after a reduced read.
    QSize fullSize;
    /// The EXIF data as a TIFF structure, whatever the file's type; empty when there are none. See `ExifParams`.
    QByteArray exif;
    /// The ICC profile of a JPEG, TIFF or PNG file. It is not applied, only carried over into those formats.
    QByteArray colourProfile;
    /// Why the pixels are not all those that the file once held, as its decoder said: what it lost is grey, what it
    /// misread may be smeared. Empty for a whole file. Such pixels are for showing, not for a copy in place of it.
    QString damage;

    /// An image that comes from no file.
    static Image fromPixels(QImage pixels);

    /// This image after an edit: other pixels, the same file type and EXIF data.
    Image withPixels(QImage edited) const;

    bool isNull() const { return pixels.isNull(); }
    QSize size() const { return pixels.size(); }
    int width() const { return pixels.width(); }
    int height() const { return pixels.height(); }
};

/// Hears how far a long operation has come, from 0 to 100. May be empty.
using Progress = std::function<void(int percent)>;

} // namespace orvane::imaging
