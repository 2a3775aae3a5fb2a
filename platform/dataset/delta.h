// The edits of a dataset on their way to the server, and the server's answer.
#pragma once

#include "platform/dataset/rows.h"
#include "platform/dataset/sql.h"

#include <QUuid>

#include <optional>

namespace orvane {

enum class UpdateKind { Modify, Insert, Delete };

/// One changed row. A column was changed where the two values differ.
struct RowChange {
    UpdateKind kind = UpdateKind::Modify;
    Row oldValues; ///< empty for an insertion
    Row newValues; ///< empty for a deletion

    const Row& values() const { return kind == UpdateKind::Delete ? oldValues : newValues; }

    friend bool operator==(const RowChange&, const RowChange&) = default;
};

/// Changes that are applied together or not at all.
struct Delta {
    QUuid id;  ///< stays the same when the same changes are sent again, so that the server applies them once
    Sql query; ///< where the rows came from
    Fields fields;
    QList<RowChange> changes;
};

struct RowError {
    int change = 0; ///< position in `Delta::changes`
    QString message;
};

/// A value that the server stored in place of the one sent, such as a number that was taken meanwhile.
struct StoredValue {
    int change = 0;
    QString field;
    QVariant value;
};

struct DeltaResult {
    std::optional<RowError> refused; ///< when set, nothing was applied
    QList<StoredValue> stored;
};

} // namespace orvane
