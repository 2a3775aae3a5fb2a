#include "platform/dataset/rows.h"

#include "platform/base/dates.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <cmath>

namespace orvane {
namespace {

[[noreturn]] void refuse(const QVariant& value, const QString& kind)
{
    throw Error(QString("“%1”不是有效的%2。").arg(displayText(value).left(60), kind));
}

qint64 toInteger(const QVariant& value)
{
    bool fits = false;
    const qint64 number = value.toLongLong(&fits);
    if (!fits)
        refuse(value, "整数");
    return number;
}

double toDecimal(const QVariant& value)
{
    bool fits = false;
    const double number = value.toDouble(&fits);
    if (!fits || !std::isfinite(number))
        refuse(value, "小数");
    return number;
}

bool toBoolean(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    return sameName(text, u"true") || (!sameName(text, u"false") && toInteger(value) != 0);
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDateTime();
    const std::optional<QDateTime> moment = parseDateTime(value.toString());
    if (!moment)
        refuse(value, "日期");
    return *moment;
}

bool isBlank(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().trimmed().isEmpty();
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    default: return false;
    }
}

} // namespace

const QVariant& RowPacket::value(qsizetype row, QStringView field) const
{
    return rows.at(row).at(fieldIndex(fields, field));
}

int findField(const Fields& fields, QStringView name)
{
    for (int index = 0; index < fields.size(); ++index) {
        if (fields[index].name.size() == name.size() && sameName(fields[index].name, name))
            return index;
    }
    return -1;
}

int fieldIndex(const Fields& fields, QStringView name)
{
    const int index = findField(fields, name);
    if (index < 0)
        throw Error(QString("找不到字段“%1”。").arg(name));
    return index;
}

QVariant converted(const QVariant& value, FieldType type)
{
    if (value.isNull() || (type != FieldType::Text && isBlank(value)))
        return {};
    switch (type) {
    case FieldType::Text: return displayText(value);
    case FieldType::Integer: return toInteger(value);
    case FieldType::Decimal: return toDecimal(value);
    case FieldType::Boolean: return toBoolean(value);
    case FieldType::Date: return value.typeId() == QMetaType::QDate ? value : toDateTime(value).date();
    case FieldType::DateTime: return toDateTime(value);
    }
    return {};
}

QString displayText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? "True" : "False";
    case QMetaType::Double: return decimalText(value.toDouble());
    case QMetaType::QDate: return dateText(value.toDate());
    case QMetaType::QDateTime: return dateTimeText(value.toDateTime());
    default: return value.toString();
    }
}

} // namespace orvane
