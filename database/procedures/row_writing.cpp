#include "database/procedures/row_writing.h"

#include "database/keys.h"
#include "database/schema/catalogue.h"

namespace orvane::db {

Parameters columnsOf(const QString& table, const Parameters& values)
{
    const Relation& relation = relationNamed(table);
    Parameters columns;
    for (const auto& [name, value] : values) {
        const Column* column = relation.find(name);
        if (column && !column->stored.isEmpty() && column->stored != "ID")
            columns.set(column->stored, value);
    }
    return columns;
}

qint64 insertRow(Connection& connection, const QString& table, Parameters columns)
{
    if (columns.value(u"ID").isNull())
        columns.set("ID", drawKey(connection.driver(), table));

    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names.append(name);
        values.append(value);
    }
    const QString placeholders = QStringList(names.size(), "?").join(',');
    connection.execute(
        Sql::withValues(QString("insert into %1(%2) values(%3)").arg(table, names.join(','), placeholders), values));
    return columns.integer(u"ID");
}

void updateRow(Connection& connection, const QString& table, qint64 key, const Parameters& columns)
{
    Sql assignments;
    for (const auto& [name, value] : columns)
        assignments += equals((assignments.isEmpty() ? "" : ",") + name, value);

    const Sql row = where(equals("ID", key));
    const qint64 found = assignments.isEmpty()
                             ? connection.value(Sql("select count(*) from " + table) + row).toLongLong()
                             : connection.execute(Sql("update " + table + " set ") + assignments + row);
    if (found == 0)
        throw Error("该记录已被删除，修改不能保存。");
}

} // namespace orvane::db
