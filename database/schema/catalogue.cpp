#include "database/schema/catalogue.h"

#include "database/engine/sqlite_driver.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <algorithm>

namespace orvane::db {
namespace {

using Relations = std::vector<Relation>;

constexpr std::pair<const char*, FieldType> declaredTypes[] = {
    {"integer", FieldType::Integer}, {"double precision", FieldType::Decimal}, {"boolean", FieldType::Boolean},
    {"date", FieldType::Date},       {"timestamp(0)", FieldType::DateTime},
};

constexpr std::pair<const char*, Secrecy> secretColumns[] = {
    {"Staff.Password", Secrecy::Hashed},
    {"Staff.EmailPassWord", Secrecy::Sealed},
    {"DocHost.EmailPwd", Secrecy::Sealed},
};

template<typename Value, std::size_t Size>
Value lookUp(const std::pair<const char*, Value> (&table)[Size], const QString& name, Value otherwise)
{
    const auto entry = std::ranges::find_if(table, [&](const auto& each) { return name == each.first; });
    return entry == std::end(table) ? otherwise : entry->second;
}

const Relation* findIn(const Relations& relations, QStringView name)
{
    const auto found = std::ranges::find_if(relations, [&](const Relation& each) { return sameName(each.name, name); });
    return found == relations.end() ? nullptr : &*found;
}

Relation describeTable(SqliteDriver& engine, const QString& name, const QString& definition)
{
    Relation table{.name = name, .table = name};
    const Sql columns(R"(select name, lower(type), "notnull", pk, hidden from pragma_table_xinfo(?))", name);
    for (const Row& row : engine.rows(columns)) {
        const QString column = row[0].toString();
        const QString declared = row[1].toString();
        const FieldType type = lookUp(declaredTypes, declared, FieldType::Text);
        const int size = type == FieldType::Text ? declared.section('(', 1).section(')', 0, 0).toInt() : 0;
        const bool isKey = row[3].toBool();
        const bool isGenerated = row[4].toBool();
        table.columns.push_back({.field = {column, type, size},
                                 .stored = isGenerated ? QString() : column,
                                 .required = row[2].toBool() || isKey,
                                 .secrecy = lookUp(secretColumns, name + '.' + column, Secrecy::None)});
        if (isKey)
            table.key.append(column);
    }
    table.drawsKeys = table.key == QStringList{"ID"} && !definition.contains("autoincrement");
    return table;
}

Relation describeView(SqliteDriver& engine, const QString& name, const Relations& tables)
{
    const QList<SqliteDriver::ResultColumn> shown = engine.describe("select * from " + name);
    const Relation& table = *findIn(tables, shown.first().table);
    Relation view{.name = name, .table = table.name};
    for (const SqliteDriver::ResultColumn& each : shown) {
        Column column = each.table.isEmpty() ? Column() : *findIn(tables, each.table)->find(each.column);
        column.field.name = each.name;
        if (each.table != table.name) {
            column.stored.clear();
            column.required = false;
        }
        if (table.key.contains(column.stored))
            view.key.append(each.name);
        view.columns.push_back(column);
    }
    if (view.key.size() != table.key.size())
        view.key.clear();
    return view;
}

/// Builds the schema in memory and asks the engine what came of it, so that nothing is declared twice.
Relations describeSchema()
{
    SqliteDriver engine(SqliteDriver::inMemory);
    engine.runSchemaScript(schemaScript("tables") + schemaScript("views"));

    Relations relations;
    for (const Row& row :
         engine.rows("select name, sql from sqlite_schema where type='table' and name not like 'sqlite%'"))
        relations.push_back(describeTable(engine, row[0].toString(), row[1].toString()));
    for (const Row& row : engine.rows("select name from sqlite_schema where type='view'"))
        relations.push_back(describeView(engine, row[0].toString(), relations));
    return relations;
}

} // namespace

const Column* Relation::find(QStringView column) const
{
    const auto found =
        std::ranges::find_if(columns, [&](const Column& each) { return sameName(each.field.name, column); });
    return found == columns.end() ? nullptr : &*found;
}

const Relation* findRelation(QStringView name)
{
    static const Relations relations = describeSchema();
    return findIn(relations, name);
}

const Relation& relationNamed(QStringView name)
{
    const Relation* relation = findRelation(name);
    if (!relation)
        throw Error(QString("数据库中没有表“%1”。").arg(name.left(60)));
    return *relation;
}

QString schemaScript(const QString& name)
{
    return QString::fromUtf8(readFile(":/database/schema/" + name + ".sql"));
}

} // namespace orvane::db
