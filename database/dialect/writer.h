// Writes a resolved statement in an engine's own SQL. Names come from the catalogue, and every value is bound.
#pragma once

#include "database/dialect/tree.h"
#include "database/engine/driver.h"

namespace orvane::db {

/// Rows come in the same order on both engines: Null sorts first, and where the statement's own order leaves a tie, the
/// relation's display order and then its key decide.
Sql writeStatement(const Statement& statement, const Spelling& spelling);

/// A query for use inside another statement, where its order does not matter.
Sql writeSubSelect(const Query& query, const Spelling& spelling);

} // namespace orvane::db
