// Rows written from named values. They go through the dialect, so each value is converted and checked for its column.
#pragma once

#include "database/procedures.h"

namespace orvane::db {

/// The values that name a column which the table stores, without its key `ID`.
Parameters columnsOf(const QString& table, const Parameters& values);

/// Gives the row's `ID`, which is drawn unless it is among the columns.
qint64 insertRow(Connection& connection, const QString& table, Parameters columns);

/// Writes these columns and no others. Throws when the row is gone.
void updateRow(Connection& connection, const QString& table, qint64 key, const Parameters& columns);

} // namespace orvane::db
