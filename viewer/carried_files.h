// What an album's copy of the viewer carries in the folder "Viewer" beside it: ImageMagick's coders and settings, a
// font with Chinese characters and its icons (its libraries, plugins and translations are found without help).
#pragma once

#include <QString>

namespace orvane::viewer {

/// Call once the `QApplication` exists, before the look is prepared. Without that folder, as the viewer is built,
/// the computer's own coders, fonts and icons serve.
void useCarriedFiles(const QString& programFolder);

} // namespace orvane::viewer
