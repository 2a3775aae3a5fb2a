#include "server/upkeep.h"

#include "database/archive.h"
#include "database/connection.h"
#include "database/logins.h"
#include "database/stored_files.h"
#include "platform/base/error.h"
#include "platform/rpc/video_class_id.h"
#include "server/files/stored_name.h"
#include "server/log.h"
#include "server/settings.h"

#include <QDirIterator>

#include <iostream>

#include <termios.h>
#include <unistd.h>

namespace orvane::server {
namespace {

/// A line of standard input, which a terminal does not show.
QString readPassword()
{
    termios visible{};
    const bool isTerminal = tcgetattr(STDIN_FILENO, &visible) == 0;
    if (isTerminal) {
        termios hidden = visible;
        hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
        std::cerr << "口令：";
    }
    std::string line;
    std::getline(std::cin, line);
    if (isTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &visible);
    if (line.empty())
        throw Error("口令不能为空。");
    return QString::fromStdString(line);
}

void RegisterServerClass()
{
    rpc::registerClass(rpc::VideoClass, {{"Sockets", "1"}, {"Web", "1"}});
}

void setLoginPassword(const QString& loginName)
{
    const SerInfo info = GetServerName();
    if (info.isFirstStart())
        throw Error("还没有设置数据库。");
    const db::Archive archive(GetConnectString(info));
    db::Connection database(archive);
    const QVariant user = database.value(Sql("select ID from Staff where LoginName=?", loginName));
    if (user.isNull())
        throw Error("登录名不存在。");
    const QString password = readPassword();
    db::Transaction transaction(database);
    database.execute(Sql("update Staff set Password=? where ID=?", password, user));
    // Whoever knew the old password keeps no login made with it.
    db::endLoginsBesides(database, user.toLongLong(), {});
    transaction.commit();
    logLine(QString("已重设 %1 的登录口令，并结束了该用户的所有登录。").arg(loginName));
}

/// The files of the store that no row names: uploads that were never saved, and files whose rows changed or went
/// while their users might not delete them.
void listStrayFiles()
{
    const SerInfo info = GetServerName();
    if (info.isFirstStart())
        throw Error("还没有设置数据库。");
    const db::Archive archive(GetConnectString(info));
    db::Connection database(archive);
    const QSet<QString> named = db::namedFileKeys(database);
    QStringList folders{db::defaultSaveRoot()};
    for (const Row& row : database.select("select PathName from SaveFilePath where PathType in (11,12)").rows)
        folders.append(storeFolder(row[0].toString()));
    folders.removeAll(QString());
    folders.removeDuplicates();
    QSet<QString> listed;
    for (const QString& folder : folders) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = QFileInfo(files.next()).canonicalFilePath();
            const QString storedName = QDir(folder).relativeFilePath(files.filePath()).replace('/', '\\');
            if (!named.contains(db::storedNameKey(storedName)) && !listed.contains(path)) {
                listed.insert(path);
                std::cout << path.toStdString() << '\n';
            }
        }
    }
}

} // namespace

void runUpkeep(const CommandLine& line)
{
    using enum CommandLine::Task;
    switch (line.task) {
    case RegServer: return RegisterServerClass();
    case UnregServer: return rpc::unregisterClass(rpc::VideoClass);
    case AddAccount: return storeConnectionAccount(line.name, readPassword());
    case SetPassword: return setLoginPassword(line.name);
    case StrayFiles: return listStrayFiles();
    default: std::cout << usage;
    }
}

} // namespace orvane::server
