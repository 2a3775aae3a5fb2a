#include "platform/base/folders.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace orvane {
namespace {

QString home()
{
    return qEnvironmentVariable("ORVANE_HOME");
}

QString homeOr(QStandardPaths::StandardLocation location)
{
    return ensureFolder(home().isEmpty() ? QStandardPaths::writableLocation(location) + "/orvane"
                                         : QDir(home()).absolutePath());
}

} // namespace

QString settingsFolder()
{
    return homeOr(QStandardPaths::GenericConfigLocation);
}

QString dataFolder()
{
    return homeOr(QStandardPaths::GenericDataLocation);
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString writableProgramFolder()
{
    return home().isEmpty() && QFileInfo(programFolder()).isWritable() ? programFolder() : dataFolder();
}

QString workFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + "/orvane-XXXXXX");
    if (!folder.isValid())
        throw Error("无法建立临时目录：" + folder.errorString());
    return folder.path();
}

} // namespace orvane
