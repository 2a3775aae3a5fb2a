// Changing the size of an image.
#pragma once

#include "platform/imaging/image.h"

#include <QStringList>

namespace orvane::imaging {

/// `None` drops or repeats pixels and keeps the depth; the others average them.
enum class Filter { None, Triangle, Hermite, Bell, BSpline, Lanczos3, Mitchell };

/// "None", "Triangle" and so on, in the order of `Filter`.
QStringList filterNames();

/// Whether the width or the height is greater than that of the box.
bool exceeds(QSize size, QSize box);

/// The size with the same proportions that just fits the box, larger or smaller: the side that decides becomes the
/// box's, the other is cut to a whole number, and is at least 1. Empty when either argument is.
QSize fittedSize(QSize size, QSize box);

/// Throws for an empty size and for one of more than `maxPixels`.
QImage resampled(const QImage& pixels, QSize size, Filter filter = Filter::None, const Progress& progress = {});
Image resampled(const Image& image, QSize size, Filter filter = Filter::None, const Progress& progress = {});

/// The image resampled to `fittedSize(image.fullSize, box)`, so a reduced read comes to the same size as a full one.
Image fitted(const Image& image, QSize box, Filter filter = Filter::None);

} // namespace orvane::imaging
