// What the database knows of the files in the store.
#pragma once

#include "database/connection.h"

namespace orvane::db {

/// Whether a client may give a file this stored name: no blank of any kind at either end and no control character,
/// so that no check needs to trim it and every one of them, here and in the store, compares one spelling.
bool isWellFormedStoredName(const QString& storedName);

/// The spelling by which stored names are compared: backslashes, and only ASCII letters in lower case, as the schema's
/// indexes fold them on every engine.
QString storedNameKey(const QString& storedName);

/// Whether an attachment, a group document or a video image names the file, whatever the case of its ASCII letters
/// and the direction of its slashes.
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

/// Every stored name that a row holds, each once by its key.
QSet<QString> namedFileKeys(Connection& connection);

} // namespace orvane::db
