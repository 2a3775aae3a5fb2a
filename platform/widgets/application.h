// The look that the programs share: style, Chinese standard texts, fonts and icons.
#pragma once

#include <QIcon>

namespace orvane {

/// Call once the `QApplication` exists. A second call does nothing.
void prepareApplication();

/// An icon of the Breeze theme, such as "document-save"; the null icon for an empty name.
QIcon themeIcon(const QString& name);

} // namespace orvane
