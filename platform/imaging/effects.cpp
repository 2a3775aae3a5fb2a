#include "platform/imaging/effects.h"

#include "platform/imaging/convolution.h"
#include "platform/imaging/pixels.h"

#include <QtMath>

#include <cmath>
#include <numbers>

namespace orvane::imaging {
namespace {

/// Pixels that can be asked for at any place: the edge stands in for what lies beyond it.
class Surroundings {
public:
    explicit Surroundings(const QImage& pixels)
        : pixels_(asRgb(pixels))
        , first_(rgbRow(pixels_, 0))
        , width_(pixels_.width())
        , height_(pixels_.height())
    {
    }

    const QImage& pixels() const { return pixels_; }

    QRgb at(int x, int y) const
    {
        return first_[qsizetype(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)];
    }

private:
    QImage pixels_;
    const QRgb* first_;
    int width_;
    int height_;
};

/// The image whose pixels are `paint(source, x, y)`.
template<typename Paint>
Image repainted(const Image& image, const Progress& progress, Paint paint)
{
    const Surroundings source(image.pixels);
    QImage target = allocateLike(source.pixels(), image.size(), source.pixels().format());
    forEachRow(target.height(), progress, [&, width = target.width()](int y) {
        QRgb* row = writableRgbRow(target, y);
        for (int x = 0; x < width; ++x)
            row[x] = paint(source, x, y);
    });
    return image.withPixels(inKindOf(image.pixels, target));
}

using Channel = int (*)(QRgb);

/// The colour whose red, green and blue are each `levelOf(channel)`.
template<typename LevelOf>
QRgb byChannel(int alpha, LevelOf levelOf)
{
    return qRgba(toLevel(levelOf(qRed)), toLevel(levelOf(qGreen)), toLevel(levelOf(qBlue)), alpha);
}

QImage gaussian(const QImage& pixels, double radius, const Progress& progress)
{
    const auto weight = [radius](double distance) { return std::exp(-distance * distance / (2 * radius * radius)); };
    return convolved(pixels, pixels.size(), {3 * radius, weight}, progress);
}

} // namespace

Image blurred(const Image& image, double radius, const Progress& progress)
{
    return radius > 0 ? image.withPixels(inKindOf(image.pixels, gaussian(image.pixels, radius, progress))) : image;
}

Image sharpened(const Image& image, double radius, int percent, const Progress& progress)
{
    if (radius <= 0 || percent == 0)
        return image;
    const Surroundings soft(gaussian(image.pixels, radius, progress));
    return repainted(image, {}, [&](const Surroundings& source, int x, int y) {
        const QRgb own = source.at(x, y), mean = soft.at(x, y);
        return byChannel(qAlpha(own), [&](Channel of) { return of(own) + (of(own) - of(mean)) * percent / 100.0; });
    });
}

Image embossed(const Image& image, const Progress& progress)
{
    return repainted(image, progress, [](const Surroundings& source, int x, int y) {
        const int level = toLevel(128 + lumaOf(source.at(x + 1, y + 1)) - lumaOf(source.at(x - 1, y - 1)));
        return qRgba(level, level, level, qAlpha(source.at(x, y)));
    });
}

// The length of the Sobel gradient.
Image edges(const Image& image, const Progress& progress)
{
    return repainted(image, progress, [](const Surroundings& source, int x, int y) {
        return byChannel(qAlpha(source.at(x, y)), [&](Channel of) {
            int across = 0, down = 0;
            for (const int side : {-1, 0, 1}) {
                const int weight = side == 0 ? 2 : 1;
                across += weight * (of(source.at(x + 1, y + side)) - of(source.at(x - 1, y + side)));
                down += weight * (of(source.at(x + side, y + 1)) - of(source.at(x + side, y - 1)));
            }
            return std::sqrt(across * across + down * down);
        });
    });
}

Image median(const Image& image, int radius, const Progress& progress)
{
    if (radius <= 0)
        return image;
    std::vector<uchar> levels;
    return repainted(image, progress, [&](const Surroundings& source, int x, int y) {
        return byChannel(qAlpha(source.at(x, y)), [&](Channel of) {
            levels.clear();
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx)
                    levels.push_back(uchar(of(source.at(x + dx, y + dy))));
            }
            const auto middle = levels.begin() + std::ssize(levels) / 2;
            std::ranges::nth_element(levels, middle);
            return *middle;
        });
    });
}

Image waved(const Image& image, double amplitude, double wavelength, const Progress& progress)
{
    if (amplitude == 0 || wavelength <= 0)
        return image;
    std::vector<double> shifts(image.width());
    for (int x = 0; x < image.width(); ++x)
        shifts[x] = amplitude * std::sin(2 * std::numbers::pi * x / wavelength);
    return repainted(image, progress, [&](const Surroundings& source, int x, int y) {
        const int above = qFloor(y - shifts[x]);
        const double share = y - shifts[x] - above;
        const auto between = [&, upper = source.at(x, above), lower = source.at(x, above + 1)](Channel of) {
            return of(upper) * (1 - share) + of(lower) * share;
        };
        return byChannel(toLevel(between(qAlpha)), between);
    });
}

} // namespace orvane::imaging
