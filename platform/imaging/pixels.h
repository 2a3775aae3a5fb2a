// What the codecs and operations share: taking memory for pixels, and the few layouts that they work in.
#pragma once

#include "platform/imaging/image.h"

#include <array>

namespace orvane::imaging {

inline const QList<QRgb> blackThenWhite = {qRgb(0, 0, 0), qRgb(255, 255, 255)};

/// Pixels that are not filled yet, at 72 dots per inch. Throws when the size is empty or too large.
QImage allocate(QSize size, QImage::Format format);

/// The same, with the resolution of the model, and its palette where the format is the same.
QImage allocateLike(const QImage& model, QSize size, QImage::Format format);

/// Values that are no resolution are ignored.
void setDotsPerInch(QImage& pixels, double x, double y);
QPoint dotsPerInch(const QImage& pixels);

/// Whether the format or palette allows for nothing but grey. The pixels themselves are not looked at.
bool holdsOnlyGrey(const QImage& pixels);

bool has16BitChannels(const QImage& pixels);

/// The pixels without transparency, lying on white.
QImage onWhite(const QImage& pixels);

/// The pixels in one of the layouts that files have: Mono (0 is black, 1 white), Indexed8, Grayscale8, Grayscale16,
/// RGB888, RGBA8888, RGBX64 or RGBA64.
QImage inFileLayout(const QImage& pixels);

/// The pixels as QRgb values: RGB32, or ARGB32 where they have transparency.
QImage asRgb(const QImage& pixels);

/// The same with the colours multiplied by their alpha, as averaging needs them.
QImage asPremultiplied(const QImage& pixels);

/// The brightness of each pixel, lying on white, as Grayscale8.
QImage asLuma(const QImage& pixels);

/// How many pixels have each level of brightness.
std::array<qint64, 256> lumaHistogram(const QImage& pixels);

/// The result of an edit as Grayscale8 where its source was grey, and no longer premultiplied.
QImage inKindOf(const QImage& source, const QImage& edited);

inline const QRgb* rgbRow(const QImage& pixels, int y)
{
    return reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
}

inline QRgb* writableRgbRow(QImage& pixels, int y)
{
    return reinterpret_cast<QRgb*>(pixels.scanLine(y));
}

/// The nearest level from 0 to 255.
inline int toLevel(double value)
{
    return value <= 0 ? 0 : value >= 255 ? 255 : int(value + 0.5);
}

/// The brightness that the eye sees, from 0 to 255.
inline int lumaOf(QRgb colour)
{
    return (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour) + 500) / 1000;
}

/// Calls `work(y)` for every row, and tells of each further percent.
void forEachRow(int rows, const Progress& progress, const std::function<void(int y)>& work);

} // namespace orvane::imaging
