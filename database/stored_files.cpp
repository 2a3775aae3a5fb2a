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
    // As the schema's indexes hold it: only ASCII letters have a case.
    const QString name = QString::fromUtf8(storedName.trimmed().toUtf8().replace('/', '\\').toLower());
    return std::ranges::any_of(fileColumns, [&](const auto& place) {
        const QString query = R"(select count(*) from %1 where lower(replace(trim(%2), '/', '\'))=?)";
        return connection.driver().value(Sql(query.arg(place.first, place.second), name)).toBool();
    });
}

} // namespace orvane::db
