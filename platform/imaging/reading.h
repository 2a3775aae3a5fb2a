// Images from files and bytes that nobody vouches for. The format is found from the bytes; a name only breaks ties.
#pragma once

#include "platform/base/error.h"
#include "platform/imaging/image.h"

#include <optional>

namespace orvane::imaging {

/// The bytes are empty, damaged, of no known format or declare more than `maxPixels`. A file that cannot be opened
/// is a plain `Error`.
class UnreadableImage : public Error {
public:
    explicit UnreadableImage(const QString& reason)
        : Error("无法读取图像：" + reason)
    {
    }
};

constexpr qint64 maxPixels = 400'000'000;

struct ReadOptions {
    /// The box that the caller will fit the image into. A JPEG or camera RAW file is then decoded straight to a
    /// smaller size, much faster and leaner, but never below `fittedSize(fullSize, reducedFor)`.
    QSize reducedFor;
    /// The name that the bytes had, where it is known.
    QString name;
};

/// Of a file with several pages the first is read; of an icon, the largest image. A damaged JPEG, PNG or TIFF file
/// whose first rows can still be decoded gives what the library makes of it, and says so in `Image::damage`. Throws
/// `UnreadableImage`.
Image decodeImage(const QByteArray& bytes, const ReadOptions& options = {});
Image readImage(const QString& path, const ReadOptions& options = {});

/// The same, for callers to whom an unreadable image is no failure.
std::optional<Image> tryDecodeImage(const QByteArray& bytes, const ReadOptions& options = {});
std::optional<Image> tryReadImage(const QString& path, const ReadOptions& options = {});

/// The image smoothly reduced to fit the box (never enlarged), by the fastest way; null when it is unreadable.
QImage decodeThumbnail(const QByteArray& bytes, QSize box);

/// The EXIF block of an image file, also when its pixels cannot be decoded; empty when it has none or is of no known
/// format. Throws when the file cannot be read.
QByteArray readExifBlock(const QString& path);

/// What a file says of itself.
struct ImageInfo {
    FileType fileType = FileType::Unknown;
    QSize size;
    PixelFormat pixelFormat = PixelFormat::Device;
};

/// Reads the header only, so damage further on is not noticed. Throws `UnreadableImage`.
ImageInfo inspectImage(const QByteArray& bytes, const QString& name = {});

} // namespace orvane::imaging
