#include "server/user_changes.h"

#include "database/engine/driver.h"
#include "database/logins.h"

#include <QRegularExpression>

namespace orvane::server {

bool mayTouchUsers(const QList<Sql>& statements)
{
    // Every table and view of users and rights has one of these in its name; a key column that names a user or a
    // rights group (StaffID, RightID, DealStaffID) ends in ID, as no such table does.
    static const QStringList words = {"staff", "right", "menuitem"};
    static const QRegularExpression name("[A-Za-z_][A-Za-z0-9_]*");
    return std::ranges::any_of(statements, [](const Sql& statement) {
        for (QRegularExpressionMatchIterator names = name.globalMatch(statement.text()); names.hasNext();) {
            const QString found = names.next().captured();
            if (!found.endsWith("ID", Qt::CaseInsensitive) && std::ranges::any_of(words, [&](const QString& word) {
                    return found.contains(word, Qt::CaseInsensitive);
                }))
                return true;
        }
        return false;
    });
}

bool isOfUsers(const QString& table)
{
    static const QStringList tables = {"Staff",      "StaffGrp", "StaffRight", "StaffGrpRight",
                                       "RightGroup", "MenuItem", "RightMJ",    "RightClassCode"};
    return tables.contains(table, Qt::CaseInsensitive);
}

UserChanges::UserChanges(Session& session, bool concerned)
    : session_(session)
    , concerned_(concerned && session.access().rights())
{
    if (!concerned_)
        return;
    grants_ = session_.access().rights()->readGrants();
    users_ = readUsers();
}

QHash<qint64, QString> UserChanges::readUsers() const
{
    db::Driver& driver = session_.database().driver();
    QHash<qint64, QString> users;
    driver.run("select ID,Password,Status from Staff", [&](const Row& row) {
        users[row[0].toLongLong()] = row[1].toString() + '\n' + row[2].toString() + '\n';
    });
    driver.run("select StaffID,RightID from StaffRightQry order by StaffID,RightID",
               [&](const Row& row) { users[row[0].toLongLong()] += row[1].toString() + ' '; });
    return users;
}

void UserChanges::finish()
{
    if (!concerned_)
        return;
    session_.access().rights()->checkGrants(*grants_);
    const QHash<qint64, QString> now = readUsers();
    const qint64 self = session_.access().login()->staffId;
    for (auto user = users_.cbegin(); user != users_.cend(); ++user) {
        if (now.value(user.key()) == user.value())
            continue;
        const QString kept = user.key() == self ? session_.token() : QString();
        db::endLoginsBesides(session_.database(), user.key(), kept);
        // Should the change not commit, the clients connect again and resume their logins.
        session_.service().links.hangUp(user.key(), kept);
    }
}

} // namespace orvane::server
