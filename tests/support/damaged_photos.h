// Damaged photographs, made on the spot the way that failing memory cards and cut transfers damage them. Link
// `test_photos`.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QStringList>

namespace orvane::test {

/// A baseline JPEG of the default picture with a restart marker after every row of blocks, and with the EXIF data
/// of `cameraExif()`.
QByteArray jpegWithRestarts(QSize size = {640, 480});

/// A progressive JPEG of the default picture, of ten scans, with the EXIF data of `cameraExif()`.
QByteArray progressiveJpeg(QSize size = {640, 480});

/// The photograph as ImageMagick's own program converts it, with these arguments.
QByteArray convertedBy(const QByteArray& bytes, const QString& extension, const QStringList& arguments);

/// One of the 12-megapixel camera photographs of forensics-samples-files, which have no restart markers.
QByteArray cameraPhotograph();

/// Where the parts of a JPEG file lie, found by walking its markers.
struct JpegLayout {
    qsizetype exifSegment = -1; ///< the APP1 marker of the EXIF data
    qsizetype frameHeader = -1; ///< the SOF marker
    qsizetype scanData = -1;    ///< the first byte after the first SOS segment
    qsizetype scanEnd = -1;     ///< the marker that ends the first scan's data, restart markers aside
    QList<qsizetype> restarts;  ///< the restart markers of the first scan
};

JpegLayout layoutOf(const QByteArray& jpeg);

/// Keeps that share of the first scan's data, and nothing after it.
QByteArray cutScan(const QByteArray& jpeg, double share);
/// Overwrites some bytes of the scan's data at that share of it, as a bad sector would.
QByteArray changeScanBytes(const QByteArray& jpeg, double share);
/// Gives a restart marker in the middle of the scan a code that is no restart.
QByteArray replaceRestartMarker(const QByteArray& jpeg);
/// Cuts the file three bytes into the header of its third scan, as a transfer cut between scans leaves it.
QByteArray cutInLaterScanHeader(const QByteArray& jpeg);
/// Cuts the EXIF segment to its first 60 bytes, and shortens its length to fit.
QByteArray cutExifBlock(const QByteArray& jpeg);
/// Points the EXIF data's pointer to its Exif directory far beyond the segment.
QByteArray pointExifOutside(const QByteArray& jpeg);
/// Gives the frame header a precision of 3 bits, which no decoder takes.
QByteArray breakFrameHeader(const QByteArray& jpeg);
/// The file's headers and a few bytes of scan, with a frame header that declares 20000 x 20000 pixels.
QByteArray tinyFileOfHugeSize(const QByteArray& jpeg);

/// A PNG file whose eXIf chunk, an ancillary one, has a wrong checksum.
QByteArray pngWithBadAncillaryCrc(const QByteArray& png);
/// A TIFF file of several strips or tiles whose second half reach beyond the end of the file.
QByteArray tiffWithStripsPastTheEnd(const QByteArray& tiff);
/// The same for one strip or tile in the middle, as a bad sector leaves it.
QByteArray tiffWithAStripPastTheEnd(const QByteArray& tiff);

} // namespace orvane::test
