// "调整颜色": brightness and contrast, hue and saturation, red green and blue, gamma, and equalising.
#pragma once

#include "client/archive/image_editor/previews_dialog.h"

namespace orvane::client {

const std::vector<Adjustment>& colourAdjustments();

/// The image as the user adjusted it; nothing when the dialog was cancelled.
std::optional<imaging::Image> adjustColours(const imaging::Image& image, QWidget* parent,
                                            const imaging::Progress& progress = {});

} // namespace orvane::client
