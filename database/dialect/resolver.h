// Checks a parsed statement against the catalogue, and gives every value the type of the column that it meets.
#pragma once

#include "database/dialect/tree.h"

namespace orvane::db {

class Guard;

/// The statement with all its members resolved. A guard is asked for its consent, and its conditions become part of
/// the tree. Throws for an unknown name, a value that does not fit, and whatever the engines would take differently.
Statement resolve(Statement parsed, const Guard* guard = nullptr);

/// Makes the query's rows meet one more condition.
void narrow(Query& query, Expression condition);

} // namespace orvane::db
