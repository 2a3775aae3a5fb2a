// A number that every write of users, rights groups, their members and menu items, and every ended login moves. A
// link compares it at each call, in one row, to know whether what it holds of its user may have changed.
#pragma once

#include "database/archive.h"

#include <QStringList>

namespace orvane::db {

class Driver;

/// The engine's own statements that make it move the number, whatever writes those tables: all of them, or, for an
/// archive that has the number already, those of these tables alone.
QString rightsChangeTriggers(Engine engine, const QStringList& tables = {});

qint64 rightsChangeNumber(Driver& driver);

} // namespace orvane::db
