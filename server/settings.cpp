#include "server/settings.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/rpc/video_class_id.h"

#include <QSysInfo>

namespace orvane::server {
namespace {

const QString serverSection = "Server";
const QString accountsSection = "ConnectionAccounts";
const QString proposedDataBase = "Merrowin";
constexpr int scrambledPassword = 1;

} // namespace

SerInfo GetServerName()
{
    const IniFile ini;
    const QString password = ini.readString(serverSection, "Password");
    const bool isScrambled = ini.readInt(serverSection, "PasswordMode", scrambledPassword) == scrambledPassword;
    return {.LoginMode = ini.readInt(serverSection, "LoginMode"),
            .ServerName = ini.readString(serverSection, "ServerName"),
            .DataBase = ini.readString(serverSection, "DataBase"),
            .Login = ini.readString(serverSection, "Login"),
            .Password = isScrambled ? DecPassWord(password.toLatin1()) : password,
            .Connections = ini.readInt(serverSection, "Connections", SerInfo().Connections)};
}

void SaveServerName(const SerInfo& info)
{
    IniFile ini;
    ini.write(serverSection, "PasswordMode", scrambledPassword);
    ini.write(serverSection, "LoginMode", info.LoginMode);
    ini.write(serverSection, "ServerName", info.ServerName);
    ini.write(serverSection, "DataBase", info.DataBase);
    ini.write(serverSection, "Login", info.Login);
    ini.write(serverSection, "Password", QString::fromLatin1(EncPassWord(info.Password)));
    ini.save();
}

SerInfo withFirstStartDefaults(SerInfo info)
{
    info.LoginMode = 0;
    info.DataBase = proposedDataBase;
    info.ServerName = QSysInfo::machineHostName();
    return info;
}

db::ArchiveSettings GetConnectString(const SerInfo& info)
{
    if (info.DataBase.isEmpty())
        throw Error("没有设置数据库名。");
    if (info.LoginMode == 0)
        return {.engine = db::Engine::SQLite, .database = dataFolder() + '/' + safeFileName(info.DataBase) + ".db"};
    const rpc::Address server = rpc::parseAddress(info.ServerName, 0);
    return {.engine = db::Engine::PostgreSQL,
            .database = info.DataBase,
            .host = server.host,
            .port = server.port,
            .user = info.Login,
            .password = info.Password,
            .connections = info.Connections};
}

NetworkSettings readNetworkSettings()
{
    const IniFile ini;
    const QString listen = ini.readString(serverSection, "Listen").trimmed();
    const Limits defaults;
    const auto number = [&](const char* key, int fallback) {
        return std::max(1, ini.readInt(serverSection, key, fallback));
    };
    constexpr qint64 megabyte = 1 << 20;
    const Limits limits{
        .linksPerUser = number("LinksPerUser", defaults.linksPerUser),
        .mostLinks = number("MostLinks", defaults.mostLinks),
        .linksKeptForSystemUsers =
            std::max(0, ini.readInt(serverSection, "LinksKeptForSystemUsers", defaults.linksKeptForSystemUsers)),
        .callMemory = number("CallMemoryMB", int(defaults.callMemory / megabyte)) * megabyte,
        .unnamedBytesPerUser = number("UnnamedFilesMBPerUser", int(defaults.unnamedBytesPerUser / megabyte)) * megabyte,
    };
    return {.address = rpc::parseAddress(listen.isEmpty() ? "127.0.0.1" : listen, rpc::defaultPort),
            .loginTimeout = std::chrono::seconds(std::max(1, ini.readInt(serverSection, "LoginTimeout", 30))),
            .limits = limits};
}

void storeConnectionAccount(const QString& name, const QString& password)
{
    if (safeFileName(name) != name || password.isEmpty())
        throw Error("连接用户名中不能有特殊字符，口令不能为空。");
    IniFile ini;
    ini.write(accountsSection, name.toLower(), hashPassword(password));
    ini.save();
}

bool acceptsConnectionAccount(const QString& name, const QString& password)
{
    const IniFile ini;
    const QStringList accounts = ini.keys(accountsSection);
    if (name.isEmpty())
        return accounts.isEmpty();
    return accounts.contains(name.toLower())
           && passwordMatches(ini.readString(accountsSection, name.toLower()), password);
}

} // namespace orvane::server
