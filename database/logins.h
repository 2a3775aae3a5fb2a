// Logins that outlive a broken link and a restart of the server. `UserLogin` gives the token; only its hash is stored.
#pragma once

#include "database/connection.h"

#include <QDateTime>

#include <optional>

namespace orvane::db {

struct Login {
    qint64 staffId = 0;
    int userLevel = 0;
    QString loginName;
    /// When its usage row closed; none while that is open.
    std::optional<QDateTime> closed;
};

/// Whether a login whose usage row closed then has lapsed by now, unless it was resumed: a month after.
bool isLapsed(const QDateTime& closed);

/// Opens the user's usage row, and gives the token.
QString startLogin(Connection& connection, qint64 staffId, const QString& computerName);

/// Closes the usage row and forgets the token; without a token, every one of the user.
void endLogin(Connection& connection, qint64 staffId, const QString& token);

/// Within a transaction: closes the usage rows of the user's logins and forgets their tokens, all but the one kept.
void endLoginsBesides(Connection& connection, qint64 staffId, const QString& keptToken);

/// None when the token is unknown, was logged out or lay unused for a month, or its user was deleted or no longer works
/// here.
std::optional<Login> findLogin(Connection& connection, const QString& token);

/// For a connection that ended without logging out: closes the usage row, while the token stays good.
void closeUsage(Connection& connection, const QString& token);

/// For a login that is resumed: its usage row is open again.
void reopenUsage(Connection& connection, const QString& token);

} // namespace orvane::db
