// The edits that turn, cut and convert an image. Each gives a new image and leaves its argument as it was.
#pragma once

#include "platform/imaging/image.h"

namespace orvane::imaging {

enum class Antialiasing { Off, On };

/// Turns counter-clockwise. Multiples of 90 degrees lose nothing; for other angles the image grows to hold the
/// corners, on white (or on nothing, when it has transparency). Turning and flipping set the EXIF orientation to
/// upright, so that other programs show what the user saw.
Image rotated(const Image& image, double degrees, Antialiasing antialiasing, const Progress& progress = {});

/// `Qt::Horizontal` swaps left and right, `Qt::Vertical` top and bottom.
Image flipped(const Image& image, Qt::Orientation direction);

/// Throws when the area lies outside the image.
Image cropped(const Image& image, QRect area);

/// The area made white, as it is left by a cut to the clipboard.
Image erased(const Image& image, QRect area);

Image negative(const Image& image);
Image grey(const Image& image);

/// 24 bits; what was transparent lies on white.
Image trueColour(const Image& image);

/// Black and white: a pixel whose brightness (0 to 255) is below the threshold becomes black.
Image thresholded(const Image& image, int threshold);

/// The threshold that best parts the image's dark pixels from its light ones.
int automaticThreshold(const Image& image);

/// Black and white, by ordered dithering.
Image dithered(const Image& image);

/// Takes the red out of every pixel of the area, its last row and column included, and smooths its border.
Image withoutRedEyes(const Image& image, QRect area);

} // namespace orvane::imaging
