#include "client/core/files/file_locations.h"

#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/base/folders.h"
#include "platform/widgets/prompts.h"

#include <QDir>
#include <QUrl>

namespace orvane::client {
namespace {

QString withSlashes(QString path)
{
    return path.replace('\\', '/');
}

} // namespace

QString FindReadPathFile(const QString& storedName)
{
    const QString relative = withSlashes(storedName);
    if (relative.isEmpty() || relative.split('/').contains(".."))
        return {};
    for (const QString& PathName : lookUpTexts(Sql("select PathName from QryPhotoReadPath"))) {
        if (PathName.trimmed().isEmpty())
            continue;
        const QString folder = QDir(dataFolder()).absoluteFilePath(withSlashes(PathName.trimmed()));
        if (const QString path = QDir::cleanPath(folder + '/' + relative); QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString webAddress(QString host, QString folder, const QString& storedName)
{
    if (host.endsWith('/'))
        host.chop(1);
    if (!folder.startsWith('/'))
        folder.prepend('/');
    if (!folder.endsWith('/'))
        folder.append('/');
    return host + QString::fromLatin1(QUrl::toPercentEncoding(folder + withSlashes(storedName), "/"));
}

QString GetFileWebURL(const QString& storedName)
{
    const QString host = lookUp(Sql("select wwwHost from DocHost")).text("wwwHost").trimmed();
    if (host.isEmpty()) {
        prompts::warning("Web服务器地址没有设置！\r\n通过“系统设置”->“服务器设置”来设置服务器地址！");
        return {};
    }
    if (!dm().AppServer().ChkFileExists(storedName))
        return {};
    return webAddress(host, dm().AppServer().GetVirtualPath(storedName).VirtualPath, storedName);
}

} // namespace orvane::client
