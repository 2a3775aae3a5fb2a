// Around a change that may touch users, their groups or the rights groups: nobody gives what they do not hold, and a
// user whose password, state or rights groups change keeps no other login.
#pragma once

#include "server/rights.h"
#include "server/session.h"

namespace orvane::server {

/// Whether the statements may write one of the tables of users and rights.
bool mayTouchUsers(const QList<Sql>& statements);
/// Whether the table is one of them.
bool isOfUsers(const QString& table);

class UserChanges {
public:
    /// Within the transaction of the change, before it. Reads nothing when `concerned` is false.
    UserChanges(Session& session, bool concerned);

    /// Within the same transaction, after the change and before its commit. Throws for a grant beyond the user's own
    /// rights; otherwise ends every login of each changed user but the one that made the change.
    void finish();

private:
    /// By user: the password, the state and the rights groups.
    QHash<qint64, QString> readUsers() const;

    Session& session_;
    const bool concerned_;
    std::optional<Grants> grants_;
    QHash<qint64, QString> users_;
};

} // namespace orvane::server
