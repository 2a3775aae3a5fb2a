// Colour adjustments. Amounts run from -100 to 100, and 0 changes nothing. Transparency is kept.
#pragma once

#include "platform/imaging/image.h"

namespace orvane::imaging {

Image withBrightnessAndContrast(const Image& image, int brightness, int contrast, const Progress& progress = {});

/// The hue is turned by -180 to 180 degrees; a saturation of -100 leaves grey.
Image withHueAndSaturation(const Image& image, int hueDegrees, int saturation, const Progress& progress = {});

Image withColourBalance(const Image& image, int red, int green, int blue, const Progress& progress = {});

/// Above 1 lightens the middle tones, below 1 darkens them; 0.1 to 10.
Image withGamma(const Image& image, double gamma, const Progress& progress = {});

/// Spreads the levels of brightness evenly from black to white.
Image equalised(const Image& image, const Progress& progress = {});

} // namespace orvane::imaging
