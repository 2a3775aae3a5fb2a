#include "platform/imaging/reading.h"

#include "platform/base/files.h"
#include "platform/imaging/codecs/codecs.h"
#include "platform/imaging/codecs/headers.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/resampling.h"

#include <QFile>

namespace orvane::imaging {
namespace {

struct Reader {
    ImageInfo (*inspect)(const QByteArray& bytes, FileType type);
    Image (*decode)(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor);
};

Reader readerOf(FileType type)
{
    switch (type) {
    case FileType::Jpeg: return {inspectJpeg, decodeJpeg};
    case FileType::Png: return {inspectPng, decodePng};
    case FileType::Tiff: return {inspectTiff, decodeTiff};
    case FileType::Raw: return {inspectRaw, decodeRaw};
    default: return {inspectWithMagick, decodeWithMagick};
    }
}

FileType knownTypeOf(const QByteArray& bytes, const QString& name)
{
    const FileType type = detectFileType(bytes, name);
    if (type == FileType::Unknown)
        throw UnreadableImage(bytes.isEmpty() ? "文件是空的。" : "不是可识别的图像格式。");
    return type;
}

std::optional<Image> unlessUnreadable(const std::function<Image()>& read)
{
    try {
        return read();
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

ImageInfo inspectImage(const QByteArray& bytes, const QString& name)
{
    const FileType type = knownTypeOf(bytes, name);
    return readerOf(type).inspect(bytes, type);
}

Image decodeImage(const QByteArray& bytes, const ReadOptions& options)
{
    const ImageInfo info = inspectImage(bytes, options.name);
    Image image = readerOf(info.fileType).decode(bytes, info, options.reducedFor);
    image.fileType = info.fileType;
    image.pixelFormat = info.pixelFormat;
    image.fullSize = info.size;
    return image;
}

Image readImage(const QString& path, const ReadOptions& options)
{
    const QString name = options.name.isEmpty() ? path : options.name;
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        knownTypeOf(file.read(signatureLength), name); // a film is not loaded only to be refused
    return decodeImage(readFile(path), {options.reducedFor, name});
}

QByteArray readExifBlock(const QString& path)
{
    if (QFile file(path);
        file.open(QIODevice::ReadOnly) && detectFileType(file.read(signatureLength), path) == FileType::Unknown)
        return {}; // a film is not loaded only to find nothing
    return exifOfFile(readFile(path));
}

std::optional<Image> tryDecodeImage(const QByteArray& bytes, const ReadOptions& options)
{
    return unlessUnreadable([&] { return decodeImage(bytes, options); });
}

std::optional<Image> tryReadImage(const QString& path, const ReadOptions& options)
{
    return unlessUnreadable([&] { return readImage(path, options); });
}

QImage decodeThumbnail(const QByteArray& bytes, QSize box)
{
    const std::optional<Image> image = tryDecodeImage(bytes, {.reducedFor = box});
    if (!image)
        return {};
    if (!exceeds(image->fullSize, box))
        return image->pixels;
    return image->pixels.scaled(fittedSize(image->fullSize, box), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace orvane::imaging
