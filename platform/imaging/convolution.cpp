#include "platform/imaging/convolution.h"

#include "platform/imaging/pixels.h"

#include <bit>
#include <cmath>
#include <numeric>

namespace orvane::imaging {
namespace {

constexpr int channels = 4;

/// The neighbouring source pixels that make one target pixel. The weights add up to 1.
struct Window {
    int first;
    std::vector<float> weights;
};

std::vector<Window> windowsFor(int sourceLength, int targetLength, const Kernel& kernel)
{
    const double step = double(sourceLength) / targetLength;
    const double widening = std::max(step, 1.0);
    std::vector<Window> windows;
    for (int target = 0; target < targetLength; ++target) {
        const double centre = (target + 0.5) * step - 0.5;
        const int first = int(std::max(std::ceil(centre - kernel.reach * widening), 0.0));
        const int last = int(std::min(std::floor(centre + kernel.reach * widening), sourceLength - 1.0));
        std::vector<float> weights;
        for (int source = first; source <= last; ++source)
            weights.push_back(float(kernel.weight(std::abs(source - centre) / widening)));
        const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
        for (float& weight : weights)
            weight /= total;
        windows.push_back({first, std::move(weights)});
    }
    return windows;
}

void averageRows(const QImage& source, const Window& rows, std::vector<float>& line)
{
    std::ranges::fill(line, 0.0f);
    float* sums = line.data();
    const size_t length = line.size();
    int y = rows.first;
    for (const float weight : rows.weights) {
        const uchar* samples = source.constScanLine(y++);
        for (size_t index = 0; index < length; ++index)
            sums[index] += weight * samples[index];
    }
}

QRgb averageColumns(const std::vector<float>& line, const Window& columns)
{
    float sums[channels] = {};
    const float* samples = line.data() + qsizetype(channels) * columns.first;
    for (const float weight : columns.weights) {
        for (float& sum : sums)
            sum += weight * *samples++;
    }
    uchar levels[channels];
    for (int channel = 0; channel < channels; ++channel)
        levels[channel] = uchar(toLevel(sums[channel]));
    // A kernel with negative lobes can overshoot, and a premultiplied colour must not exceed its alpha.
    const auto pixel = std::bit_cast<QRgb>(levels);
    const int alpha = qAlpha(pixel);
    return qRgba(std::min(qRed(pixel), alpha), std::min(qGreen(pixel), alpha), std::min(qBlue(pixel), alpha), alpha);
}

} // namespace

QImage convolved(const QImage& pixels, QSize size, const Kernel& kernel, const Progress& progress)
{
    const QImage source = asPremultiplied(pixels);
    QImage target = allocateLike(source, size, source.format());
    const std::vector<Window> columns = windowsFor(source.width(), size.width(), kernel);
    const std::vector<Window> rows = windowsFor(source.height(), size.height(), kernel);
    std::vector<float> line(size_t(channels) * source.width());
    forEachRow(size.height(), progress, [&](int y) {
        averageRows(source, rows[y], line);
        std::ranges::transform(columns, writableRgbRow(target, y),
                               [&](const Window& window) { return averageColumns(line, window); });
    });
    return target;
}

} // namespace orvane::imaging
