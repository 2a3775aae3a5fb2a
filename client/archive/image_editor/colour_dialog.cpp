#include "client/archive/image_editor/colour_dialog.h"

#include "platform/imaging/colours.h"

namespace orvane::client {

using imaging::Image;
using imaging::Progress;
using Values = std::vector<double>;

const std::vector<Adjustment>& colourAdjustments()
{
    static const std::vector<Adjustment> adjustments = {
        {"pgBrightness",
         "亮度/对比度",
         {{"edBrightness", "亮度", -100, 100}, {"edContrast", "对比度", -100, 100}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::withBrightnessAndContrast(image, int(v[0]), int(v[1]), progress);
         }},
        {"pgHue",
         "色调/饱和度",
         {{"edHue", "色调[度]", -180, 180}, {"edSaturation", "饱和度", -100, 100}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::withHueAndSaturation(image, int(v[0]), int(v[1]), progress);
         }},
        {"pgBalance",
         "红绿蓝",
         {{"edRed", "红", -100, 100}, {"edGreen", "绿", -100, 100}, {"edBlue", "蓝", -100, 100}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::withColourBalance(image, int(v[0]), int(v[1]), int(v[2]), progress);
         }},
        {"pgGamma",
         "伽马校正",
         {{"edGamma", "伽马", 0.1, 10, 1, 2}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::withGamma(image, v[0], progress);
         }},
        {"pgEqualise",
         "均衡化",
         {},
         [](const Image& image, const Values&, const Progress& progress) {
             return imaging::equalised(image, progress);
         }},
    };
    return adjustments;
}

std::optional<Image> adjustColours(const Image& image, QWidget* parent, const Progress& progress)
{
    return choosePreviewed("fColourPreviews", "调整颜色", colourAdjustments(), image, parent, progress);
}

} // namespace orvane::client
