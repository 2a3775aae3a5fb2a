#include "database/stored_files.h"

#include "database/engine/driver.h"

#include <algorithm>

namespace orvane::db {
namespace {

constexpr std::pair<const char*, const char*> fileColumns[] = {
    {"DocAttrib", "PhotoFile"}, {"DocGroupDoc", "FileName"}, {"DocVideoImg", "FileName"}};

} // namespace

bool isFileNamed(Connection& connection, const QString& storedName)
{
    return isFileNamed(connection, storedName, {});
}

bool isFileNamed(Connection& connection, const QString& storedName, const RowOf& besides)
{
    return std::ranges::any_of(rowsNaming(connection, storedName), [&](const RowOf& row) {
        return row.table != besides.table || besides.key.isNull()
               || row.key != converted(besides.key, FieldType::Integer);
    });
}

QList<RowOf> rowsNaming(Connection& connection, const QString& storedName)
{
    // As the schema's indexes hold it: only ASCII letters have a case.
    const QString name = QString::fromUtf8(storedName.trimmed().toUtf8().replace('/', '\\').toLower());
    QList<RowOf> rows;
    for (const auto& [table, column] : fileColumns) {
        // The lambda takes a copy of the table's name: the fuzz build's clang captures no structured binding.
        const QString query = R"(select ID from %1 where lower(replace(trim(%2), '/', '\'))=?)";
        connection.driver().run(Sql(query.arg(table, column), name), [&, table = table](const Row& row) {
            rows.append({table, row.first().toLongLong()});
        });
    }
    return rows;
}

} // namespace orvane::db
