#include "server/files/stored_name.h"

#include "database/stored_files.h"
#include "platform/base/error.h"
#include "platform/base/folders.h"

#include <QDir>
#include <QRegularExpression>

namespace orvane::server {
namespace {

/// Each file has one spelling only, or another would slip past the check whether a row names it.
bool isPlain(const QString& relative)
{
    static const QRegularExpression flaw(R"((^|/)\.{0,2}(/|\z)|^[A-Za-z]:|[\x00-\x1f])");
    constexpr qsizetype longest = 1000;
    return relative.size() <= longest && relative.isValidUtf16() && db::isWellFormedStoredName(relative)
           && !relative.contains(flaw);
}

bool leadsOut(const QString& folder, const QString& relative)
{
    QString path = folder;
    for (const QString& part : relative.split('/')) {
        path += '/' + part;
        const QFileInfo entry(path);
        if (entry.isSymbolicLink() && !entry.canonicalFilePath().startsWith(QDir(folder).canonicalPath() + '/'))
            return true;
    }
    return false;
}

} // namespace

QString storeFolder(const QString& pathName)
{
    const QString folder = pathName.trimmed().replace('\\', '/');
    if (folder.isEmpty())
        return {};
    return QDir::cleanPath(folder.startsWith('/') ? folder : dataFolder() + '/' + folder);
}

QString pathInStore(const QString& folder, const QString& storedName)
{
    const QString relative = QString(storedName).replace('\\', '/');
    if (!isPlain(relative) || leadsOut(folder, relative))
        throw Error("文件名不在存储目录之内：" + storedName.left(200));
    return folder + '/' + relative;
}

} // namespace orvane::server
