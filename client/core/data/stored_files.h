// Letting go of stored files that no row names any longer.
#pragma once

#include <QStringList>

namespace orvane::client {

/// Call it after the rows' change is committed. Empty names are skipped, and a failure is only logged: a stray file
/// is harmless.
void discardStoredFiles(const QStringList& storedNames);

} // namespace orvane::client
