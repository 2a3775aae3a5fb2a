#include "platform/printing/report/report_template.h"

#include "platform/base/error.h"

#include <QBuffer>
#include <QImageReader>

namespace orvane::printing {

double Band::usedHeight() const
{
    double bottom = 0;
    for (const ReportItem& item : items)
        bottom = std::max(bottom, item.box.bottom());
    return bottom;
}

void ReportTemplate::check() const
{
    constexpr double tolerance = 0.01;
    const QRectF area = printArea();
    if (area.width() <= 0 || area.height() <= 0)
        throw Error("页边距没有留出打印区域。");
    double height = 0;
    for (const Band& band : bands) {
        if (band.usedHeight() > band.height + tolerance)
            throw Error("有组件超出了所在区域的高度。");
        height += band.height;
    }
    if (height > area.height() + tolerance)
        throw Error("页眉、明细和页脚的总高度超出了打印区域。");
}

QImage decodePicture(const QByteArray& picture)
{
    constexpr qint64 mostPixels = 25'000'000;
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer, picture.startsWith("\x89PNG") ? "png" : "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const QImage image = qint64(size.width()) * size.height() <= mostPixels ? reader.read() : QImage();
    if (image.isNull())
        throw Error("图片不是可读的 PNG 或 JPEG 图像，或者太大。");
    return image;
}

} // namespace orvane::printing
