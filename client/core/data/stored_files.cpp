#include "client/core/data/stored_files.h"

#include "client/core/data/data_module.h"

#include <QDebug>

namespace orvane::client {

void discardStoredFiles(const QStringList& storedNames)
{
    for (const QString& name : storedNames) {
        try {
            if (!name.trimmed().isEmpty())
                dm().AppServer().DeleFile(name.trimmed());
        } catch (const Error& failure) {
            qWarning() << name << "stays in the store:" << messageOf(failure);
        }
    }
}

} // namespace orvane::client
