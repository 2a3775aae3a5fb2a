// The fields that can be searched, and the conditions that the advanced and the any-word search make of them.
#pragma once

#include "client/core/common/globals.h"
#include "platform/dataset/sql.h"

namespace orvane::client {

inline const QStringList OpeCompare = {"=", ">", ">=", "<", "<=", "<>"};
inline const QStringList OpeText = {"=", "<>", "包含", "不包含"};
inline const QStringList OpeEqual = {"=", "<>"};

enum class ValueKind { Integer, Date, Time, Text, Decimal };

/// A field that the advanced search offers.
struct rItem {
    QString FieldName;
    QStringList OpSet = OpeText;
    ValueKind Kind = ValueKind::Text;
    /// "table,column" for a text that is chosen from a list.
    QString Lookup = {};
};

const QList<rItem>& searchFields(QryType list);

/// The operator is one of the field's own, and the value is not empty.
Sql fieldCondition(const rItem& field, const QString& op, const QString& value);

/// Any of the words, which blanks separate, in any of the list's describing columns. Empty without a word.
Sql anyWordCondition(QryType list, QString words);

} // namespace orvane::client
