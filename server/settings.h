// The server's part of the settings file: its database, where it listens, and the connection accounts.
#pragma once

#include "database/archive.h"
#include "platform/rpc/address.h"

#include <chrono>

namespace orvane::server {

/// How the database is reached.
struct SerInfo {
    int LoginMode = 0; ///< 0 for the embedded database, anything else for PostgreSQL with the login below
    QString ServerName;
    QString DataBase;
    QString Login;
    QString Password;
    int Connections = 20; ///< PostgreSQL: the most connections that the links share; kept in the file by hand

    bool isFirstStart() const { return ServerName.isEmpty(); }

    friend bool operator==(const SerInfo&, const SerInfo&) = default;
};

SerInfo GetServerName();
void SaveServerName(const SerInfo& info);

/// The settings with what a first start proposes.
SerInfo withFirstStartDefaults(SerInfo info);

/// Each value keeps a place of its own, so none can change the meaning of another.
db::ArchiveSettings GetConnectString(const SerInfo& info);

/// Bounds that keep one user from taking what all need.
struct Limits {
    int linksPerUser = 16;                  ///< a client's own links, on a few computers, for users above level 0
    int mostLinks = 500;                    ///< of all users and of the peers that have not logged in yet
    int linksKeptForSystemUsers = 20;       ///< of the most, which only users of level 0 may take
    qint64 callMemory = 1024LL << 20;       ///< what the calls in flight may take together
    qint64 unnamedBytesPerUser = 2LL << 30; ///< of the files that a user uploaded and that no row names yet
};

struct NetworkSettings {
    rpc::Address address;
    std::chrono::seconds loginTimeout;
    Limits limits;
};

NetworkSettings readNetworkSettings();

/// Adds the account, or gives it a new password.
void storeConnectionAccount(const QString& name, const QString& password);

/// An empty name is a plain activation, which is accepted only while there are no accounts.
bool acceptsConnectionAccount(const QString& name, const QString& password);

} // namespace orvane::server
