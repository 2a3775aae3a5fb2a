#include "platform/imaging/writing.h"

#include "platform/base/files.h"
#include "platform/imaging/codecs/codecs.h"

#include <QHash>

namespace orvane::imaging {

QByteArray encodeImage(const Image& image, FileType type, const WriteOptions& options)
{
    if (image.isNull())
        throw Error("没有可保存的图像。");
    if (!canWrite(type))
        throw Error("不能以这种格式保存图像。");
    switch (type) {
    case FileType::Jpeg: return encodeJpeg(image, options);
    case FileType::Png: return encodePng(image, options);
    case FileType::Tiff: return encodeTiff(image, options);
    default: return encodeWithMagick(image, type, options);
    }
}

void writeImage(const Image& image, const QString& path, const WriteOptions& options)
{
    static const QHash<QString, PnmKind> pnmKinds = {
        {".ppm", PnmKind::Colour}, {".pgm", PnmKind::Grey}, {".pbm", PnmKind::BlackAndWhite}};
    WriteOptions chosen = options;
    chosen.pnmKind = pnmKinds.value(extensionOf(path).toLower(), options.pnmKind);
    replaceFile(path, encodeImage(image, fileTypeOfName(path), chosen));
}

} // namespace orvane::imaging
