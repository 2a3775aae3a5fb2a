#include "platform/imaging/codecs/codecs.h"

namespace orvane::imaging {

QSize declaredSize(quint64 width, quint64 height)
{
    if (width == 0 || height == 0)
        throw UnreadableImage("图像没有像素。");
    if (width > quint64(maxPixels) / height)
        throw UnreadableImage(QString("图像过大（%1*%2）。").arg(width).arg(height));
    return {int(width), int(height)};
}

QByteArray profileFor(const Image& image, bool greyPixels)
{
    constexpr int colourSpaceField = 16;
    const bool fits = image.colourProfile.mid(colourSpaceField, 4) == (greyPixels ? "GRAY" : "RGB ");
    return fits ? image.colourProfile : QByteArray();
}

} // namespace orvane::imaging
