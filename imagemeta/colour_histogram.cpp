#include "imagemeta/colour_histogram.h"

#include <algorithm>
#include <span>

namespace orvane::imagemeta {
namespace {

constexpr float HisHueBounds[] = {0, 20, 40, 75, 155, 190, 270, 295, 360.1f};
constexpr float HisSatBounds[] = {0, 0.2f, 0.65f, 1.1f};
constexpr float HisValBounds[] = {0, 0.2f, 0.65f, 1.1f};
constexpr int HisThumbMaxW = 200;
constexpr int HisThumbMaxH = 200;

/// One of the three groups of the vector.
struct Group {
    float Hsv::*component;
    std::span<const float> bounds;
    std::size_t firstIndex;

    /// The bounds start at 0 and end above the largest value, so every colour has a bin.
    std::size_t indexOf(const Hsv& colour) const
    {
        return firstIndex + (std::ranges::upper_bound(bounds, colour.*component) - bounds.begin() - 1);
    }
};

constexpr Group groups[] = {
    {&Hsv::hue, HisHueBounds, 0},
    {&Hsv::saturation, HisSatBounds, 8},
    {&Hsv::value, HisValBounds, 11},
};

/// In whole numbers, so that rounding never makes the longer side 199.
QSize thumbSizeOf(QSize size)
{
    if (size.width() <= HisThumbMaxW && size.height() <= HisThumbMaxH)
        return size;
    return size.scaled(HisThumbMaxW, HisThumbMaxH, Qt::KeepAspectRatio).expandedTo({1, 1});
}

/// The source pixel under the middle of a target pixel.
int sourceOf(int target, int targetLength, int sourceLength)
{
    return int((2 * qint64(target) + 1) * sourceLength / (2 * targetLength));
}

/// The colour as it looks when drawn on white.
QRgb onWhite(const QColor& colour)
{
    const auto blend = [alpha = colour.alpha()](int channel) { return 255 - (255 - channel) * alpha / 255; };
    return qRgb(blend(colour.red()), blend(colour.green()), blend(colour.blue()));
}

} // namespace

std::optional<ImgHisVector> histogramOf(const QImage& image)
{
    return CalcHSVHistogram(MakeThumbBitmap(image));
}

QImage MakeThumbBitmap(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage bitmap(thumbSizeOf(image.size()), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QSize covered = bitmap.size() - QSize(1, 1);
    for (int y = 0; y < covered.height(); ++y) {
        const int sourceY = sourceOf(y, covered.height(), image.height());
        for (int x = 0; x < covered.width(); ++x)
            bitmap.setPixel(x, y, onWhite(image.pixelColor(sourceOf(x, covered.width(), image.width()), sourceY)));
    }
    return bitmap;
}

std::optional<ImgHisVector> CalcHSVHistogram(const QImage& bitmap)
{
    if (bitmap.isNull())
        return std::nullopt;

    std::array<qint64, std::tuple_size_v<ImgHisVector>> counts{};
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = bitmap.pixel(x, y);
            const Hsv colour = RGBToHSV(qRed(pixel), qGreen(pixel), qBlue(pixel));
            for (const Group& group : groups)
                ++counts[group.indexOf(colour)];
        }
    }

    const double pixels = double(bitmap.width()) * bitmap.height();
    ImgHisVector shares{};
    for (const Group& group : groups) {
        qint64 sum = 0;
        for (std::size_t bin = 0; bin + 1 < group.bounds.size(); ++bin) {
            sum += counts[group.firstIndex + bin];
            shares[group.firstIndex + bin] = double(sum) / pixels;
        }
    }
    return shares;
}

Hsv RGBToHSV(int red, int green, int blue)
{
    const auto [least, most] = std::minmax({red, green, blue});
    const float value = float(most / 255.0);
    if (least == most)
        return {.value = value};

    const double spread = most - least;
    double hue = 0;
    if (most == red)
        hue = 60 * (green - blue) / spread;
    else if (most == green)
        hue = 120 + 60 * (blue - red) / spread;
    else
        hue = 240 + 60 * (red - green) / spread;
    return {float(hue < 0 ? hue + 360 : hue), float(spread / most), value};
}

} // namespace orvane::imagemeta
