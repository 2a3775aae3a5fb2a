#include "platform/imaging/colours.h"

#include "platform/imaging/pixels.h"

#include <QColor>

#include <cmath>
#include <numbers>
#include <numeric>

namespace orvane::imaging {
namespace {

/// What each level of a channel becomes.
using Curve = std::array<uchar, 256>;

Curve curveOf(const std::function<double(int level)>& change)
{
    Curve curve;
    for (int level = 0; level < 256; ++level)
        curve[level] = uchar(toLevel(change(level)));
    return curve;
}

/// An amount as a share from -1 to 1.
double shareOf(int amount)
{
    return std::clamp(amount, -100, 100) / 100.0;
}

template<typename Change>
QImage recoloured(const Image& image, const Progress& progress, Change change)
{
    QImage pixels = asRgb(image.pixels);
    forEachRow(pixels.height(), progress, [&](int y) {
        QRgb* row = writableRgbRow(pixels, y);
        std::transform(row, row + pixels.width(), row, change);
    });
    return pixels;
}

Image withCurves(const Image& image, const Curve& red, const Curve& green, const Curve& blue, const Progress& progress)
{
    const QImage pixels = recoloured(image, progress, [&](QRgb colour) {
        return qRgba(red[qRed(colour)], green[qGreen(colour)], blue[qBlue(colour)], qAlpha(colour));
    });
    const bool greyStaysGrey = red == green && green == blue;
    return image.withPixels(greyStaysGrey ? inKindOf(image.pixels, pixels) : pixels);
}

Image withCurve(const Image& image, const Curve& curve, const Progress& progress)
{
    return withCurves(image, curve, curve, curve, progress);
}

} // namespace

Image withBrightnessAndContrast(const Image& image, int brightness, int contrast, const Progress& progress)
{
    // The contrast tilts the curve about middle grey, from level to upright.
    const double slope = std::tan((1 + shareOf(contrast)) * std::numbers::pi / 4);
    const auto change = [&](int level) { return (level - 127.5) * slope + 127.5 + 255 * shareOf(brightness); };
    return withCurve(image, curveOf(change), progress);
}

Image withHueAndSaturation(const Image& image, int hueDegrees, int saturation, const Progress& progress)
{
    const auto turn = float(std::remainder(hueDegrees, 360) / 360 + 1);
    const auto factor = float(1 + shareOf(saturation));
    const QImage pixels = recoloured(image, progress, [&](QRgb pixel) {
        const QColor colour = QColor::fromRgba(pixel).toHsl();
        if (colour.hslHue() < 0) // grey
            return pixel;
        return QColor::fromHslF(std::fmod(colour.hslHueF() + turn, 1.0f),
                                std::min(colour.hslSaturationF() * factor, 1.0f), colour.lightnessF(), colour.alphaF())
            .rgba();
    });
    return image.withPixels(inKindOf(image.pixels, pixels));
}

Image withColourBalance(const Image& image, int red, int green, int blue, const Progress& progress)
{
    const auto shifted = [](int amount) { return curveOf([=](int level) { return level + 255 * shareOf(amount); }); };
    return withCurves(image, shifted(red), shifted(green), shifted(blue), progress);
}

Image withGamma(const Image& image, double gamma, const Progress& progress)
{
    const double exponent = 1 / std::clamp(gamma, 0.1, 10.0);
    return withCurve(image, curveOf([&](int level) { return 255 * std::pow(level / 255.0, exponent); }), progress);
}

Image equalised(const Image& image, const Progress& progress)
{
    std::array<qint64, 256> upTo = lumaHistogram(image.pixels);
    std::partial_sum(upTo.begin(), upTo.end(), upTo.begin());
    const qint64 darkest = *std::ranges::upper_bound(upTo, 0);
    const qint64 others = upTo.back() - darkest;
    if (others == 0)
        return image;
    return withCurve(image, curveOf([&](int level) { return 255.0 * (upTo[level] - darkest) / others; }), progress);
}

} // namespace orvane::imaging
