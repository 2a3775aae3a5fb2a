// Weighted averages along the rows and then the columns: what resampling and blurring have in common.
#pragma once

#include "platform/imaging/image.h"

namespace orvane::imaging {

struct Kernel {
    /// How far from its centre the weight is not 0, in pixels.
    double reach;
    std::function<double(double distance)> weight;
};

/// The pixels averaged to the size, as `asPremultiplied` gives them. When the size is smaller, the kernel widens
/// with it, so that every pixel counts.
QImage convolved(const QImage& pixels, QSize size, const Kernel& kernel, const Progress& progress);

} // namespace orvane::imaging
