// The one place where a user's rights meet a statement.
#pragma once

#include "database/dialect/tree.h"
#include "platform/dataset/sql.h"

namespace orvane::db {

class Guard {
public:
    virtual ~Guard() = default;

    /// Sees the resolved statement before the engine does, and throws to refuse it. `Statement::accesses` lists the
    /// tables and columns that it reads and writes.
    virtual void check(const Statement& statement) const = 0;

    /// The condition, in the dialect, that the user's rows of the query's table or view meet; empty when all are the
    /// user's. The query is the statement's own or one of its sub-selects. The condition is added wherever the
    /// statement reads, changes or deletes that relation, in sub-selects too. Inside its own sub-selects it may name
    /// the row's columns as "Relation.Column".
    virtual Sql visibleRows(const Statement& statement, const Query& query) const = 0;

    /// Whether a mail password that the statement's result shows may leave the database. Where it may not, it reads
    /// as empty.
    virtual bool mayUnseal(const Statement& /*statement*/, const Column& /*column*/) const { return true; }
};

} // namespace orvane::db
