// What the database knows of the files in the store.
#pragma once

#include "database/connection.h"

namespace orvane::db {

/// Whether an attachment, a group document or a video image names the file, whatever the case of its letters and
/// the direction of its slashes.
bool isFileNamed(Connection& connection, const QString& storedName);

/// A row, by its table and key.
struct RowOf {
    QString table;
    QVariant key;
};

/// The same, leaving one row out.
bool isFileNamed(Connection& connection, const QString& storedName, const RowOf& besides);

/// The rows that name the file, as `isFileNamed` finds them.
QList<RowOf> rowsNaming(Connection& connection, const QString& storedName);

} // namespace orvane::db
