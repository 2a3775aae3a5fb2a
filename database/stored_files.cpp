#include "database/stored_files.h"

#include "database/engine/driver.h"

#include <algorithm>

namespace orvane::db {
namespace {

constexpr std::pair<const char*, const char*> fileColumns[] = {
    {"DocAttrib", "PhotoFile"}, {"DocGroupDoc", "FileName"}, {"DocVideoImg", "FileName"}};

bool isControl(QChar character)
{
    return character.category() == QChar::Other_Control; // C0, DEL and C1
}

} // namespace

bool isWellFormedStoredName(const QString& storedName)
{
    return !storedName.isEmpty() && !storedName.front().isSpace() && !storedName.back().isSpace()
           && std::ranges::none_of(storedName, isControl);
}

QString storedNameKey(const QString& storedName)
{
    QString key = storedName;
    for (QChar& character : key) {
        if (character == '/')
            character = '\\';
        else if (character >= 'A' && character <= 'Z')
            character = QChar(character.unicode() + ('a' - 'A'));
    }
    return key;
}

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
    const QString key = storedNameKey(storedName);
    QList<RowOf> rows;
    for (const auto& [table, column] : fileColumns) {
        // The index finds the candidates: an engine whose lower() folds more letters, or whose trim() strips blanks,
        // finds more of them, and the comparison in one spelling keeps only those that name this very file.
        const QString query = R"(select ID,%2 from %1 where lower(replace(trim(%2), '/', '\'))=lower(?))";
        // The lambda takes a copy of the table's name: the fuzz build's clang captures no structured binding.
        connection.driver().run(Sql(query.arg(table, column), key), [&, table = table](const Row& row) {
            if (storedNameKey(row[1].toString()) == key)
                rows.append({table, row.first().toLongLong()});
        });
    }
    return rows;
}

QSet<QString> namedFileKeys(Connection& connection)
{
    QSet<QString> keys;
    for (const auto& [table, column] : fileColumns) {
        connection.driver().run(Sql(QString("select %2 from %1 where %2<>''").arg(table, column)),
                                [&](const Row& row) { keys.insert(storedNameKey(row[0].toString())); });
    }
    return keys;
}

} // namespace orvane::db
