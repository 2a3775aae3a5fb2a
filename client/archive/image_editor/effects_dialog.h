// "效果": blur, sharpen, emboss, edges, median and wave.
#pragma once

#include "client/archive/image_editor/previews_dialog.h"

namespace orvane::client {

const std::vector<Adjustment>& effectAdjustments();

/// The image with the effect that the user chose; nothing when the dialog was cancelled.
std::optional<imaging::Image> applyEffect(const imaging::Image& image, QWidget* parent,
                                          const imaging::Progress& progress = {});

} // namespace orvane::client
