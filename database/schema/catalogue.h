// The tables and views that statements may name, with their columns, as the schema's SQL files declare them.
#pragma once

#include "platform/dataset/rows.h"

#include <vector>

namespace orvane::db {

enum class Secrecy {
    None,
    Hashed, ///< a login password: hashed when it is written, and empty when it is read
    Sealed, ///< a mail password: readable only as a column of a result, and empty anywhere else
};

struct Column {
    FieldDef field;
    QString stored;        ///< its name in the relation's table; empty when it is computed or belongs to another table
    bool required = false; ///< never Null
    Secrecy secrecy = Secrecy::None;
};

/// A table or a view.
struct Relation {
    QString name;
    QString table; ///< the table whose rows it shows; its own name for a table
    std::vector<Column> columns;
    QStringList key;        ///< the columns that show that table's key; empty when the relation leaves some of it out
    bool drawsKeys = false; ///< its rows get their `ID` from `drawKey`

    bool isView() const { return name != table; }
    const Column* find(QStringView column) const;
};

/// Names are found whatever their case.
const Relation* findRelation(QStringView name);

/// As `findRelation`, but throws when there is none.
const Relation& relationNamed(QStringView name);

/// The text of one of the schema's SQL files, such as "tables".
QString schemaScript(const QString& name);

} // namespace orvane::db
