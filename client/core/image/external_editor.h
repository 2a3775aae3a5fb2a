// Another program in place of the built-in image editor.
#pragma once

#include <QString>

namespace orvane::client {

/// Whether the operator has chosen one.
bool usesExternalEditor();

/// Starts it on the stored file where this computer sees that. Throws when it cannot be started.
void startExternalEditor(const QString& storedName);

/// Lets the operator choose the editor.
void ItemEditImgClick();

} // namespace orvane::client
