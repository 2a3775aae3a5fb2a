#include "platform/imaging/codecs/codecs.h"

namespace orvane::imaging {

QSize declaredSize(quint64 width, quint64 height)
{
    if (width == 0 || height == 0)
        throw UnreadableImage("图像没有像素。");
    if (width > quint64(maxPixels) / height)
        throw UnreadableImage(QString("图像过大（%1*%2）。").arg(width).arg(height));
    return {int(width), int(height)};
}

QString keepRowsBefore(QImage& pixels, int rowsRead, qsizetype fileSize, const QString& complaint,
                       const UnreadableImage& failure)
{
    if (rowsRead <= 0)
        throw failure;
    const QString damage = complaint.isEmpty() ? QString("数据不完整") : complaint;
    refuseDisproportionateDamage(pixels.size(), fileSize, damage);
    paintLost(pixels, rowsRead, pixels.height());
    return damage;
}

void paintLost(QImage& pixels, int first, int end)
{
    if (first >= end)
        return;
    uchar* row = pixels.scanLine(first);
    if (pixels.colorCount() > 0) { // an index that the table has
        std::fill_n(row, pixels.bytesPerLine(), 0);
    } else {
        for (int x = 0; x < pixels.width(); ++x)
            pixels.setPixelColor(x, first, QColor(128, 128, 128));
    }
    for (int y = first + 1; y < end; ++y)
        std::copy_n(row, pixels.bytesPerLine(), pixels.scanLine(y));
}

QByteArray profileFor(const Image& image, bool greyPixels)
{
    constexpr int colourSpaceField = 16;
    const bool fits = image.colourProfile.mid(colourSpaceField, 4) == (greyPixels ? "GRAY" : "RGB ");
    return fits ? image.colourProfile : QByteArray();
}

} // namespace orvane::imaging
