#include "server/upkeep.h"

#include "database/connection.h"
#include "platform/base/error.h"
#include "platform/rpc/video_class_id.h"
#include "server/log.h"
#include "server/settings.h"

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
    if (database.execute(Sql("update Staff set Password=? where LoginName=?", readPassword(), loginName)) == 0)
        throw Error("登录名不存在。");
    logLine(QString("已重设 %1 的登录口令。").arg(loginName));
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
    default: std::cout << usage;
    }
}

} // namespace orvane::server
