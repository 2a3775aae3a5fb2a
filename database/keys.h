// Numbers that are handed out once only, also when several servers share the database.
#pragma once

#include "database/engine/driver.h"

namespace orvane::db {

/// An `ID` above every one that the table holds or that was drawn for it. Throws when the table has no such key.
qint64 drawKey(Driver& driver, const QString& table);

/// The next number, from 1, of a counter that belongs to no table.
qint64 drawNumber(Driver& driver, const QString& counter);

} // namespace orvane::db
