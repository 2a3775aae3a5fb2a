#include "client/archive/image_editor/effects_dialog.h"

#include "platform/imaging/effects.h"

#include <cmath>

namespace orvane::client {

using imaging::Image;
using imaging::Progress;
using Values = std::vector<double>;

const std::vector<Adjustment>& effectAdjustments()
{
    static const std::vector<Adjustment> adjustments = {
        {"pgBlur",
         "模糊",
         {{"edBlurRadius", "半径[像素]", 0, 50, 2, 1, true}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::blurred(image, v[0], progress);
         }},
        {"pgSharpen",
         "锐化",
         {{"edSharpenRadius", "半径[像素]", 0.1, 50, 1, 1, true}, {"edSharpenAmount", "强度[%]", 0, 500, 100}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::sharpened(image, v[0], int(v[1]), progress);
         }},
        {"pgEmboss",
         "浮雕",
         {},
         [](const Image& image, const Values&, const Progress& progress) {
             return imaging::embossed(image, progress);
         }},
        {"pgEdges",
         "边缘",
         {},
         [](const Image& image, const Values&, const Progress& progress) { return imaging::edges(image, progress); }},
        {"pgMedian",
         "中值滤波",
         {{"edMedianRadius", "半径[像素]", 1, 20, 1, 0, true}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::median(image, int(std::lround(v[0])), progress);
         }},
        {"pgWave",
         "波纹",
         {{"edAmplitude", "振幅[像素]", 0, 200, 6, 0, true}, {"edWavelength", "波长[像素]", 2, 1000, 60, 0, true}},
         [](const Image& image, const Values& v, const Progress& progress) {
             return imaging::waved(image, v[0], v[1], progress);
         }},
    };
    return adjustments;
}

std::optional<Image> applyEffect(const Image& image, QWidget* parent, const Progress& progress)
{
    return choosePreviewed("fEffectPreviews", "效果", effectAdjustments(), image, parent, progress);
}

} // namespace orvane::client
