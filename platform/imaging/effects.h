// Effects that make each pixel from its neighbours. Lengths are in pixels, and the image keeps its size.
#pragma once

#include "platform/imaging/image.h"

namespace orvane::imaging {

/// A Gaussian blur; the radius is its standard deviation, and 0 changes nothing.
Image blurred(const Image& image, double radius, const Progress& progress = {});

/// An unsharp mask: adds `percent` of the difference from the blurred image.
Image sharpened(const Image& image, double radius, int percent, const Progress& progress = {});

/// A grey relief, lit from the upper left.
Image embossed(const Image& image, const Progress& progress = {});

/// Light lines on black where the colour changes.
Image edges(const Image& image, const Progress& progress = {});

/// Removes specks: each channel becomes the median of the square that reaches `radius` pixels to each side.
Image median(const Image& image, int radius, const Progress& progress = {});

/// Shifts the columns up and down along a sine curve.
Image waved(const Image& image, double amplitude, double wavelength, const Progress& progress = {});

} // namespace orvane::imaging
