// The statements with which a provider writes rows that no save procedure takes.
#pragma once

#include "database/connection.h"
#include "platform/dataset/delta.h"

namespace orvane::server {

/// The columns that a change writes: those that differ in a modification, those with a value in an insertion.
QList<int> writtenColumns(const RowChange& change);

/// A modification finds its row by the key and the old values of the changed columns, so that it meets no row when
/// another user has changed one of those meanwhile. Empty when the change leaves the table as it is.
Sql statementFor(const db::Origin& origin, const RowChange& change);

} // namespace orvane::server
