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
    // As the schema's indexes hold it: only ASCII letters have a case.
    const QString name = QString::fromUtf8(storedName.trimmed().toUtf8().replace('/', '\\').toLower());
    return std::ranges::any_of(fileColumns, [&](const auto& place) {
        Sql query(QString(R"(select count(*) from %1 where lower(replace(trim(%2), '/', '\'))=?)")
                      .arg(place.first, place.second),
                  name);
        if (besides.table == place.first && !besides.key.isNull())
            query += Sql(" and ID<>?", converted(besides.key, FieldType::Integer));
        return connection.driver().value(query).toBool();
    });
}

} // namespace orvane::db
