#include "platform/imaging/pixels.h"

#include "platform/imaging/reading.h"

namespace orvane::imaging {
namespace {

constexpr double inchesPerMetre = 1 / 0.0254;

QImage converted(const QImage& pixels, QImage::Format format)
{
    QImage result = pixels.convertToFormat(format);
    if (result.isNull())
        throw Error(pixels.isNull() ? "没有图像。" : "内存不足，无法处理图像。");
    return result;
}

} // namespace

QImage allocate(QSize size, QImage::Format format)
{
    if (size.isEmpty() || qint64(size.width()) * size.height() > maxPixels)
        throw Error(QString("图像尺寸 %1*%2 超出允许的范围。").arg(size.width()).arg(size.height()));
    QImage pixels(size, format);
    if (pixels.isNull())
        throw Error("内存不足，无法处理图像。");
    setDotsPerInch(pixels, 72, 72);
    return pixels;
}

QImage allocateLike(const QImage& model, QSize size, QImage::Format format)
{
    QImage pixels = allocate(size, format);
    pixels.setDotsPerMeterX(model.dotsPerMeterX());
    pixels.setDotsPerMeterY(model.dotsPerMeterY());
    if (format == model.format())
        pixels.setColorTable(model.colorTable());
    return pixels;
}

void setDotsPerInch(QImage& pixels, double x, double y)
{
    const auto plausible = [](double dots) { return dots >= 2 && dots <= 65535; };
    if (plausible(x) && plausible(y)) {
        pixels.setDotsPerMeterX(qRound(x * inchesPerMetre));
        pixels.setDotsPerMeterY(qRound(y * inchesPerMetre));
    }
}

QPoint dotsPerInch(const QImage& pixels)
{
    return QPoint(pixels.dotsPerMeterX(), pixels.dotsPerMeterY()) / inchesPerMetre;
}

bool holdsOnlyGrey(const QImage& pixels)
{
    if (pixels.colorCount() > 0)
        return pixels.allGray() && !pixels.hasAlphaChannel();
    return pixels.format() == QImage::Format_Grayscale8 || pixels.format() == QImage::Format_Grayscale16;
}

bool has16BitChannels(const QImage& pixels)
{
    return pixels.depth() == 64 || pixels.format() == QImage::Format_Grayscale16;
}

QImage onWhite(const QImage& pixels)
{
    if (!pixels.hasAlphaChannel())
        return pixels;
    QImage opaque = asPremultiplied(pixels);
    for (int y = 0; y < opaque.height(); ++y) {
        QRgb* row = writableRgbRow(opaque, y);
        for (int x = 0; x < opaque.width(); ++x)
            row[x] += 0x01010101u * (255 - qAlpha(row[x]));
    }
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    return opaque;
}

QImage inFileLayout(const QImage& pixels)
{
    if (pixels.depth() == 1 && pixels.colorTable() == blackThenWhite)
        return converted(pixels, QImage::Format_Mono);
    if (pixels.depth() == 1 && pixels.colorTable() == QList{blackThenWhite[1], blackThenWhite[0]}) {
        QImage swapped = converted(pixels, QImage::Format_Mono);
        swapped.invertPixels();
        swapped.setColorTable(blackThenWhite);
        return swapped;
    }
    if (pixels.hasAlphaChannel())
        return converted(pixels, has16BitChannels(pixels) ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    if (pixels.colorCount() > 0)
        return converted(pixels, QImage::Format_Indexed8);
    if (holdsOnlyGrey(pixels))
        return pixels;
    return converted(pixels, has16BitChannels(pixels) ? QImage::Format_RGBX64 : QImage::Format_RGB888);
}

QImage asRgb(const QImage& pixels)
{
    return converted(pixels, pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage asPremultiplied(const QImage& pixels)
{
    return converted(pixels, pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage asLuma(const QImage& pixels)
{
    if (pixels.format() == QImage::Format_Grayscale8)
        return pixels;
    const QImage source = asRgb(onWhite(pixels));
    QImage luma = allocateLike(source, source.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < source.height(); ++y)
        std::transform(rgbRow(source, y), rgbRow(source, y) + source.width(), luma.scanLine(y), lumaOf);
    return luma;
}

std::array<qint64, 256> lumaHistogram(const QImage& pixels)
{
    const QImage luma = asLuma(pixels);
    std::array<qint64, 256> counts{};
    for (int y = 0; y < luma.height(); ++y)
        std::for_each_n(luma.constScanLine(y), luma.width(), [&](uchar level) { ++counts[level]; });
    return counts;
}

QImage inKindOf(const QImage& source, const QImage& edited)
{
    return holdsOnlyGrey(source) ? asLuma(edited) : asRgb(edited);
}

void forEachRow(int rows, const Progress& progress, const std::function<void(int y)>& work)
{
    int told = -1;
    for (int y = 0; y < rows; ++y) {
        work(y);
        if (const int percent = int((y + 1) * 100LL / rows); progress && percent != told)
            progress(told = percent);
    }
}

} // namespace orvane::imaging
