// A number that every write of users, rights groups, their members and menu items, and every ended login moves. A
// link compares it at each call, in one row, to know whether what it holds of its user may have changed.
#pragma once

#include "database/archive.h"

#include <QString>

namespace orvane::db {

class Driver;

/// The engine's own statements that make it move the number, whatever writes those tables.
QString rightsChangeTriggers(Engine engine);

qint64 rightsChangeNumber(Driver& driver);

} // namespace orvane::db
