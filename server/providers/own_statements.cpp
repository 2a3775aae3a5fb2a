#include "server/providers/own_statements.h"

#include "platform/base/error.h"

namespace orvane::server {
namespace {

Sql holdsOldValues(const db::Origin& origin, const QList<int>& columns, const Row& old)
{
    QList<Sql> conditions;
    for (const int column : columns) {
        const QString& name = origin.columns[column];
        conditions.append(old[column].isNull() ? Sql(name + " is null") : equals(name, old[column]));
    }
    if (conditions.isEmpty())
        throw Error("无法确定要保存的是哪一条记录。");
    return allOf(conditions);
}

} // namespace

QList<int> writtenColumns(const RowChange& change)
{
    QList<int> columns;
    for (int column = 0; column < change.newValues.size(); ++column) {
        if (change.newValues[column] != change.oldValues.value(column))
            columns.append(column);
    }
    return columns;
}

Sql statementFor(const db::Origin& origin, const RowChange& change)
{
    if (change.values().size() != origin.columns.size())
        throw Error("记录与它的查询不符。");
    if (change.kind == UpdateKind::Delete)
        return Sql("delete from " + origin.table) + where(holdsOldValues(origin, origin.key, change.oldValues));

    QList<int> columns = writtenColumns(change);
    columns.removeIf([&](int column) { return origin.columns[column].isEmpty(); });
    if (columns.isEmpty())
        return {};
    QStringList names;
    QVariantList values;
    for (const int column : std::as_const(columns)) {
        names.append(origin.columns[column]);
        values.append(change.newValues[column]);
    }
    if (change.kind == UpdateKind::Insert) {
        const QString places = QStringList(names.size(), "?").join(',');
        return Sql::withValues(QString("insert into %1(%2) values(%3)").arg(origin.table, names.join(','), places),
                               values);
    }
    columns.removeIf([&](int column) { return origin.secrets.contains(column); });
    return Sql::withValues(QString("update %1 set %2=?").arg(origin.table, names.join("=?,")), values)
           + where(holdsOldValues(origin, origin.key + columns, change.oldValues));
}

} // namespace orvane::server
