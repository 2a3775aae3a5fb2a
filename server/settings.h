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

struct NetworkSettings {
    rpc::Address address;
    std::chrono::seconds loginTimeout;
};

NetworkSettings readNetworkSettings();

/// Adds the account, or gives it a new password.
void storeConnectionAccount(const QString& name, const QString& password);

/// An empty name is a plain activation, which is accepted only while there are no accounts.
bool acceptsConnectionAccount(const QString& name, const QString& password);

} // namespace orvane::server
