// From the names that rows and clients use to paths of this computer.
#pragma once

#include <QString>

namespace orvane::server {

/// A folder of the store as the database lists it, written this computer's way; empty for a blank one. One that is
/// not absolute lies in the data folder.
QString storeFolder(const QString& pathName);

/// Where the file lies, or would lie, under the folder. Throws for a name that is absolute, has a part that is empty,
/// "." or "..", has blanks around it or a control character, or leads out of the folder through a symbolic link.
QString pathInStore(const QString& folder, const QString& storedName);

} // namespace orvane::server
