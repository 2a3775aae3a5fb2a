#include "platform/imaging/operations.h"

#include "platform/base/error.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/pixels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace orvane::imaging {
namespace {

Image turnedTo(const Image& image, QImage pixels)
{
    Image turned = image.withPixels(std::move(pixels));
    turned.exif = uprightExif(image.exif);
    return turned;
}

/// The colour at a point between the pixels; beyond the edge lies the background.
QRgb interpolated(const QImage& pixels, QPointF point, QRgb background)
{
    const int left = qFloor(point.x() - 0.5), top = qFloor(point.y() - 0.5);
    const double right = point.x() - 0.5 - left, down = point.y() - 0.5 - top;
    const auto at = [&](int x, int y) { return pixels.valid(x, y) ? rgbRow(pixels, y)[x] : background; };
    const QRgb a = at(left, top), b = at(left + 1, top), c = at(left, top + 1), d = at(left + 1, top + 1);
    const auto mixed = [&](int (*level)(QRgb)) {
        return toLevel((level(a) * (1 - right) + level(b) * right) * (1 - down)
                       + (level(c) * (1 - right) + level(d) * right) * down);
    };
    return qRgba(mixed(qRed), mixed(qGreen), mixed(qBlue), mixed(qAlpha));
}

QImage rotatedFreely(const QImage& pixels, const QTransform& turn, Antialiasing antialiasing, const Progress& progress)
{
    const QImage source = asPremultiplied(pixels);
    const QRgb background = source.hasAlphaChannel() ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 255);
    const QRectF bounds = turn.mapRect(QRectF(source.rect()));
    QImage target = allocateLike(source, {qCeil(bounds.width()), qCeil(bounds.height())}, source.format());
    const QPointF origin = bounds.center() - QRectF(target.rect()).center() + QPointF(0.5, 0.5);
    const QTransform back = turn.inverted();
    forEachRow(target.height(), progress, [&](int y) {
        QRgb* row = writableRgbRow(target, y);
        for (int x = 0; x < target.width(); ++x) {
            const QPointF point = back.map(origin + QPointF(x, y));
            const QPoint pixel(qFloor(point.x()), qFloor(point.y()));
            if (antialiasing == Antialiasing::On)
                row[x] = interpolated(source, point, background);
            else
                row[x] = source.valid(pixel) ? rgbRow(source, pixel.y())[pixel.x()] : background;
        }
    });
    return inKindOf(pixels, target);
}

template<typename ThresholdAt>
Image blackAndWhite(const Image& image, ThresholdAt thresholdAt)
{
    const QImage luma = asLuma(image.pixels);
    QImage bits = allocateLike(luma, luma.size(), QImage::Format_Mono);
    bits.setColorTable(blackThenWhite);
    bits.fill(0);
    for (int y = 0; y < luma.height(); ++y) {
        const uchar* levels = luma.constScanLine(y);
        uchar* row = bits.scanLine(y);
        for (int x = 0; x < luma.width(); ++x) {
            if (levels[x] >= thresholdAt(x, y))
                row[x / 8] |= 0x80 >> x % 8;
        }
    }
    return image.withPixels(bits);
}

/// A weighted mean of the pixel and its eight neighbours. At the image's edge, the edge stands in for what is beyond.
void SmoothPixel(QImage& pixels, int x, int y)
{
    int red = 0, green = 0, blue = 0;
    for (const int dy : {-1, 0, 1}) {
        for (const int dx : {-1, 0, 1}) {
            const int weight = (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1);
            const QRgb neighbour =
                pixels.pixel(std::clamp(x + dx, 0, pixels.width() - 1), std::clamp(y + dy, 0, pixels.height() - 1));
            red += weight * qRed(neighbour);
            green += weight * qGreen(neighbour);
            blue += weight * qBlue(neighbour);
        }
    }
    pixels.setPixel(x, y, qRgba(red / 16, green / 16, blue / 16, qAlpha(pixels.pixel(x, y))));
}

QRgb withoutRed(QRgb colour)
{
    const int red = (qGreen(colour) + qBlue(colour)) / 2;
    return qRgba(red, (qGreen(colour) + red) / 2, (qBlue(colour) + red) / 2, qAlpha(colour));
}

QRect partInside(const Image& image, QRect area)
{
    const QRect part = area & image.pixels.rect();
    if (part.isEmpty())
        throw Error("所选区域不在图像之内。");
    return part;
}

} // namespace

Image rotated(const Image& image, double degrees, Antialiasing antialiasing, const Progress& progress)
{
    const double angle = std::remainder(degrees, 360);
    if (angle == 0)
        return image;
    const QTransform turn = QTransform().rotate(angle == -180 ? 180 : -angle); // y runs downwards
    if (std::fmod(angle, 90) == 0)
        return turnedTo(image, image.pixels.transformed(turn));
    return turnedTo(image, rotatedFreely(image.pixels, turn, antialiasing, progress));
}

Image flipped(const Image& image, Qt::Orientation direction)
{
    return turnedTo(image, image.pixels.mirrored(direction == Qt::Horizontal, direction == Qt::Vertical));
}

Image cropped(const Image& image, QRect area)
{
    return image.withPixels(image.pixels.copy(partInside(image, area)));
}

Image erased(const Image& image, QRect area)
{
    const bool hasPalette = image.pixels.colorCount() > 0;
    QImage pixels = hasPalette ? inKindOf(image.pixels, image.pixels) : image.pixels;
    QPainter(&pixels).fillRect(partInside(image, area), Qt::white);
    const Image result = image.withPixels(pixels);
    return inFileLayout(image.pixels).depth() == 1 ? thresholded(result, 128) : result;
}

Image negative(const Image& image)
{
    QImage pixels = image.pixels;
    if (QList<QRgb> palette = pixels.colorTable(); !palette.isEmpty()) {
        for (QRgb& colour : palette)
            colour ^= RGB_MASK;
        pixels.setColorTable(palette);
    } else {
        pixels.invertPixels();
    }
    return image.withPixels(pixels);
}

Image grey(const Image& image)
{
    if (image.pixels.format() == QImage::Format_Grayscale16)
        return image;
    return image.withPixels(asLuma(image.pixels));
}

Image trueColour(const Image& image)
{
    Image result = image.withPixels(asRgb(onWhite(image.pixels)));
    result.pixelFormat = PixelFormat::Bits24;
    return result;
}

Image thresholded(const Image& image, int threshold)
{
    return blackAndWhite(image, [threshold](int, int) { return threshold; });
}

// Otsu's method: the threshold with the greatest variance between the two classes, and the middle one of equals.
int automaticThreshold(const Image& image)
{
    const std::array<qint64, 256> counts = lumaHistogram(image.pixels);
    double count = 0, sum = 0;
    for (int level = 0; level < 256; ++level) {
        count += counts[level];
        sum += double(level) * counts[level];
    }
    double darkCount = 0, darkSum = 0, greatest = 0;
    int firstBest = 128, lastBest = 128;
    for (int threshold = 1; threshold < 256; ++threshold) {
        darkCount += counts[threshold - 1];
        darkSum += (threshold - 1.0) * counts[threshold - 1];
        if (darkCount == 0 || darkCount == count)
            continue;
        const double gap = (sum - darkSum) / (count - darkCount) - darkSum / darkCount;
        const double variance = darkCount * (count - darkCount) * gap * gap;
        if (variance > greatest)
            firstBest = threshold;
        if (variance >= greatest) {
            lastBest = threshold;
            greatest = variance;
        }
    }
    return (firstBest + lastBest) / 2;
}

Image dithered(const Image& image)
{
    static constexpr uchar bayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},    {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
    };
    return blackAndWhite(image, [](int x, int y) { return 4 * bayer[y % 8][x % 8] + 2; });
}

Image withoutRedEyes(const Image& image, QRect area)
{
    const QRect part = partInside(image, area);
    QImage pixels = asRgb(image.pixels);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        QRgb* first = writableRgbRow(pixels, y) + part.left();
        std::transform(first, first + part.width(), first, withoutRed);
    }
    for (int x = part.left(); x <= part.right(); ++x) {
        SmoothPixel(pixels, x, part.top());
        SmoothPixel(pixels, x, part.bottom());
    }
    for (int y = part.top() + 1; y < part.bottom(); ++y) {
        SmoothPixel(pixels, part.left(), y);
        SmoothPixel(pixels, part.right(), y);
    }
    return image.withPixels(inKindOf(image.pixels, pixels));
}

} // namespace orvane::imaging
