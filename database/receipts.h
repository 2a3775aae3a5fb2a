// Receipts for work that must happen once, however often a caller who lost the answer asks for it.
#pragma once

#include "database/connection.h"

namespace orvane::db {

/// Call it first in the transaction that does the work. It gives the kept answer when work of this id has already
/// committed; otherwise the id is now this transaction's, and another that asks for it waits for the outcome.
/// Receipts are kept for a month.
std::optional<QByteArray> claimReceipt(Connection& connection, const QString& id);

/// Whether work of this id has committed.
bool hasReceipt(Connection& connection, const QString& id);

/// Keeps an answer, in place of the empty one, with the id that this transaction claimed.
void keepAnswer(Connection& connection, const QString& id, const QByteArray& answer);

} // namespace orvane::db
