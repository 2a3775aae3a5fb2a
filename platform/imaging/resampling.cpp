#include "platform/imaging/resampling.h"

#include "platform/base/error.h"
#include "platform/imaging/convolution.h"
#include "platform/imaging/pixels.h"

#include <cmath>
#include <numbers>

namespace orvane::imaging {
namespace {

double triangle(double x)
{
    return std::max(1 - x, 0.0);
}

double bell(double x)
{
    return x < 0.5 ? 0.75 - x * x : 0.5 * (x - 1.5) * (x - 1.5);
}

double lanczos3(double x)
{
    const auto sinc = [](double t) { return t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t); };
    return sinc(x) * sinc(x / 3);
}

/// The family of cubics by Mitchell and Netravali, with its two parameters given in thirds.
template<int bThirds, int cThirds>
double cubic(double x)
{
    constexpr double b = bThirds / 3.0, c = cThirds / 3.0;
    if (x < 1)
        return (((12 - 9 * b - 6 * c) * x + (12 * b + 6 * c - 18)) * x * x + 6 - 2 * b) / 6;
    return ((((-b - 6 * c) * x + 6 * b + 30 * c) * x - 12 * b - 48 * c) * x + 8 * b + 24 * c) / 6;
}

struct FilterRow {
    const char* name;
    double reach;
    double (*weight)(double distance);
};

/// In the order of `Filter`.
constexpr FilterRow filters[] = {
    {"None", 0, nullptr},        {"Triangle", 1, triangle}, {"Hermite", 1, cubic<0, 0>},  {"Bell", 1.5, bell},
    {"BSpline", 2, cubic<3, 0>}, {"Lanczos3", 3, lanczos3}, {"Mitchell", 2, cubic<1, 1>},
};

/// The source pixel under the middle of a target pixel.
int nearest(int target, int targetLength, int sourceLength)
{
    return int((2LL * target + 1) * sourceLength / (2LL * targetLength));
}

QImage sampled(const QImage& source, QSize size, const Progress& progress)
{
    QImage target = allocateLike(source, size, source.format());
    std::vector<int> columns(size.width());
    for (int x = 0; x < size.width(); ++x)
        columns[x] = nearest(x, size.width(), source.width());
    const size_t pixelBytes = source.depth() / 8;
    forEachRow(size.height(), progress, [&](int y) {
        const int sourceY = nearest(y, size.height(), source.height());
        const uchar* from = source.constScanLine(sourceY);
        uchar* to = target.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            if (pixelBytes == 0)
                target.setPixel(x, y, source.pixelIndex(columns[x], sourceY));
            else
                std::memcpy(to + x * pixelBytes, from + columns[x] * pixelBytes, pixelBytes);
        }
    });
    return target;
}

} // namespace

QStringList filterNames()
{
    QStringList names;
    for (const FilterRow& filter : filters)
        names << filter.name;
    return names;
}

bool exceeds(QSize size, QSize box)
{
    return size.width() > box.width() || size.height() > box.height();
}

QSize fittedSize(QSize size, QSize box)
{
    if (size.isEmpty() || box.isEmpty())
        return {0, 0};
    // In whole numbers: dividing by a floating-point factor can leave the deciding side one pixel short.
    const qint64 width = size.width(), height = size.height();
    const QSize fit = width * box.height() >= height * box.width()
                          ? QSize(box.width(), int(height * box.width() / width))
                          : QSize(int(width * box.height() / height), box.height());
    return fit.expandedTo({1, 1});
}

QImage resampled(const QImage& pixels, QSize size, Filter filter, const Progress& progress)
{
    if (pixels.isNull())
        throw Error("没有图像。");
    if (filter == Filter::None)
        return sampled(pixels, size, progress);
    const FilterRow& row = filters[int(filter)];
    return inKindOf(pixels, convolved(pixels, size, {row.reach, row.weight}, progress));
}

Image resampled(const Image& image, QSize size, Filter filter, const Progress& progress)
{
    return image.withPixels(resampled(image.pixels, size, filter, progress));
}

Image fitted(const Image& image, QSize box, Filter filter)
{
    return resampled(image, fittedSize(image.fullSize, box), filter);
}

} // namespace orvane::imaging
