// The drop-down lists of a record's codes, which grow by the values that users type into them.
#pragma once

#include "platform/widgets/editors.h"

namespace orvane::client {

/// The `Name`s of a code table, in the order of `orderBy`. A value typed that the list does not have is added to the
/// list and to the table, at the end of its display order or with its next key, and is taken.
DataComboBox* codeComboBox(const QString& name, const QString& table, const QString& orderBy,
                           const Binding& binding = {});

} // namespace orvane::client
