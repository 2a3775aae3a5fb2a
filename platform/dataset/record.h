// The values of one row, read by field name.
#pragma once

#include "platform/dataset/rows.h"

#include <QDateTime>

namespace orvane {

/// A bookmark: it names the same row of a dataset until that is opened anew. Later rows have larger ones.
using RowId = qint64;
constexpr RowId noRow = 0;

/// A cheap copy that later edits do not touch. Names ignore case, and an unknown one throws. Null reads as empty,
/// 0 or false, and so does every field where there is no row.
class Record {
public:
    Record() = default;
    Record(Fields fields, Row values, RowId id = noRow)
        : fields_(std::move(fields))
        , values_(std::move(values))
        , id_(id)
    {
    }

    RowId id() const { return id_; }
    const Fields& fields() const { return fields_; }
    const Row& values() const { return values_; }
    bool hasField(const QString& field) const { return findField(fields_, field) >= 0; }

    QVariant value(const QString& field) const
    {
        return values_.isEmpty() ? QVariant() : values_[fieldIndex(fields_, field)];
    }
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString text(const QString& field) const { return displayText(value(field)); }
    qint64 integer(const QString& field) const { return value(field).toLongLong(); }
    bool flag(const QString& field) const { return value(field).toBool(); }
    QDate date(const QString& field) const { return value(field).toDate(); }

private:
    Fields fields_;
    Row values_;
    RowId id_ = noRow;
};

} // namespace orvane
