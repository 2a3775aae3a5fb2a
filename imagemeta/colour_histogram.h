// The colour feature by which photographs are compared: cumulative shares of hue, saturation and value.
#pragma once

#include <QImage>

#include <array>
#include <optional>

namespace orvane::imagemeta {

/// Eight shares of hue, three of saturation, three of value; each group rises to 1. An element's index is the
/// column Ord of its row in the table ImgHis, and its value the column His.
using ImgHisVector = std::array<double, 14>;

/// The vector that the archive stores for an image: `CalcHSVHistogram` of its `MakeThumbBitmap`.
std::optional<ImgHisVector> histogramOf(const QImage& image);

/// A copy of at most 200 x 200 pixels, made by dropping pixels. Its last row and column are white; the stored
/// histograms were all counted that way.
QImage MakeThumbBitmap(const QImage& image);

/// Nothing for a bitmap without pixels.
std::optional<ImgHisVector> CalcHSVHistogram(const QImage& bitmap);

struct Hsv {
    float hue = 0; ///< in degrees, below 360
    float saturation = 0;
    float value = 0;
};

Hsv RGBToHSV(int red, int green, int blue);

} // namespace orvane::imagemeta
