// Rows with their field types, as the database gives them and as they travel to the client.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace orvane {

/// A value is held as QString, qint64, double, bool, QDate or QDateTime; Null is the invalid QVariant.
enum class FieldType { Text, Integer, Decimal, Boolean, Date, DateTime };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; ///< the most characters that a text field takes; 0 for no limit

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

using Fields = QList<FieldDef>;
using Row = QVariantList;

struct RowPacket {
    Fields fields;
    QList<Row> rows;

    /// Throws when there is no such field.
    const QVariant& value(qsizetype row, QStringView field) const;
};

/// The position of the field, whatever the case of its name; -1 when there is none.
int findField(const Fields& fields, QStringView name);

/// As `findField`, but throws when there is none.
int fieldIndex(const Fields& fields, QStringView name);

/// The value as a field of that type holds it: text as a number, 0 or 1 as a Boolean, "yyyy.mm.dd" or "yyyy-mm-dd"
/// with or without a time as a date. A blank text is Null in any field but a text. Throws when the value does not fit.
QVariant converted(const QVariant& value, FieldType type);

/// The value as users see it; empty for Null.
QString displayText(const QVariant& value);

} // namespace orvane
