#include "database/archive.h"

#include "platform/base/folders.h"

namespace orvane::db {

QString defaultSaveRoot()
{
    return dataFolder() + "/Marvessa/Images";
}

} // namespace orvane::db
