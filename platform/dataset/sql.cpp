#include "platform/dataset/sql.h"

namespace orvane {
namespace {

Sql joined(const QList<Sql>& conditions, const Sql& word)
{
    Sql all;
    for (const Sql& condition : conditions) {
        if (condition.isEmpty())
            continue;
        if (!all.isEmpty())
            all += word;
        all += "(" + condition + ")";
    }
    return all;
}

} // namespace

Sql Sql::withValues(QString text, QVariantList values)
{
    Sql sql(std::move(text));
    sql.values_ = std::move(values);
    return sql;
}

Sql& Sql::operator+=(const Sql& more)
{
    text_ += more.text_;
    values_ += more.values_;
    return *this;
}

Sql allOf(const QList<Sql>& conditions)
{
    return joined(conditions, " and ");
}

Sql anyOf(const QList<Sql>& conditions)
{
    return joined(conditions, " or ");
}

Sql where(const Sql& condition)
{
    return condition.isEmpty() ? Sql() : " where " + condition;
}

Sql equals(const QString& column, const QVariant& value)
{
    return Sql(column + "=?", value);
}

Sql contains(const QString& column, const QString& text)
{
    return text.isEmpty() ? Sql() : Sql(column + " like ?", QString('%' + text + '%'));
}

Sql isIn(const QString& column, const QVariantList& values)
{
    return values.isEmpty() ? Sql("0=1") : Sql(column + " in (?)", values);
}

} // namespace orvane
