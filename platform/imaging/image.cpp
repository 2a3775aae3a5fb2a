#include "platform/imaging/image.h"

namespace orvane::imaging {
namespace {

using enum PixelFormat;

struct Depth {
    PixelFormat format;
    int bits;
    const char* text;
};

constexpr Depth depths[] = {
    {Device, 0, "设备位图"}, {Bits1, 1, "1位"},    {Bits4, 4, "4位"},    {Bits8, 8, "8位"},        {Bits15, 15, "15位"},
    {Bits16, 16, "16位"},    {Bits24, 24, "24位"}, {Bits32, 32, "32位"}, {Custom, -1, "自定义位"},
};

} // namespace

QString GetBitDepthText(PixelFormat format)
{
    return std::ranges::find(depths, format, &Depth::format)->text;
}

PixelFormat pixelFormatOfBits(int bitsPerPixel)
{
    const auto depth = std::ranges::find(depths, bitsPerPixel, &Depth::bits);
    return depth == std::end(depths) ? Custom : depth->format;
}

PixelFormat pixelFormatOf(const QImage& pixels)
{
    return pixelFormatOfBits(pixels.bitPlaneCount());
}

Image Image::fromPixels(QImage pixels)
{
    return Image().withPixels(std::move(pixels));
}

Image Image::withPixels(QImage edited) const
{
    Image image = *this;
    if (edited.format() != pixels.format())
        image.pixelFormat = pixelFormatOf(edited);
    image.fullSize = edited.size();
    image.pixels = std::move(edited);
    return image;
}

} // namespace orvane::imaging
