#include "database/logins.h"

#include "database/engine/driver.h"
#include "database/procedures/row_writing.h"
#include "platform/base/text.h"

#include <QCryptographicHash>
#include <QDateTime>

namespace orvane::db {
namespace {

constexpr double secondsPerDay = 24 * 60 * 60;

QString hashOf(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
}

Sql hasToken(const QString& token)
{
    return equals("TokenHash", hashOf(token));
}

/// A login whose usage row closed before this has lapsed.
QDateTime lapseLine()
{
    return QDateTime::currentDateTime().addMonths(-1);
}

Sql hasLapsed()
{
    return Sql("exists (select 1 from SysRec where ID=UsageID and EndTime<?)", lapseLine());
}

QVariantList usageRowsOf(Connection& connection, const Sql& tokens)
{
    QVariantList keys;
    connection.driver().run("select UsageID from LoginToken" + where(tokens), [&](const Row& row) { keys += row; });
    return keys;
}

QString durationText(qint64 seconds)
{
    return zeroPadded(seconds / 3600, 2) + ':' + zeroPadded(seconds / 60 % 60, 2) + ':' + zeroPadded(seconds % 60, 2);
}

void closeUsageRows(Connection& connection, const Sql& tokens)
{
    const Sql open = allOf({isIn("ID", usageRowsOf(connection, tokens)), "EndTime is null"});
    const QDateTime now = QDateTime::currentDateTime();
    for (const Row& usage : connection.select("select ID,StartTime from SysRec" + where(open)).rows) {
        const qint64 seconds = std::max<qint64>(usage[1].toDateTime().secsTo(now), 0);
        updateRow(
            connection, "SysRec", usage[0].toLongLong(),
            {{"EndTime", now}, {"UseTime", double(seconds) / secondsPerDay}, {"sUseTime", durationText(seconds)}});
    }
}

} // namespace

QString startLogin(Connection& connection, qint64 staffId, const QString& computerName)
{
    const QString token = randomBytes(32).toHex();
    Transaction transaction(connection);
    const qint64 usage =
        insertRow(connection, "SysRec",
                  {{"StaffID", staffId}, {"ComputerName", computerName}, {"StartTime", QDateTime::currentDateTime()}});
    connection.driver().run("delete from LoginToken" + where(hasLapsed()));
    connection.driver().run(
        Sql("insert into LoginToken(TokenHash,StaffID,UsageID) values(?,?,?)", hashOf(token), staffId, usage));
    transaction.commit();
    return token;
}

void endLogin(Connection& connection, qint64 staffId, const QString& token)
{
    const Sql tokens = allOf({equals("StaffID", staffId), token.isEmpty() ? Sql() : hasToken(token)});
    Transaction transaction(connection);
    closeUsageRows(connection, tokens);
    connection.driver().run("delete from LoginToken" + where(tokens));
    transaction.commit();
}

void endLoginsBesides(Connection& connection, qint64 staffId, const QString& keptToken)
{
    const Sql tokens =
        allOf({equals("StaffID", staffId), keptToken.isEmpty() ? Sql() : Sql("TokenHash<>?", hashOf(keptToken))});
    closeUsageRows(connection, tokens);
    connection.driver().run("delete from LoginToken" + where(tokens));
}

std::optional<Login> findLogin(Connection& connection, const QString& token)
{
    const QList<Row> users =
        connection.driver().rows("select ID,UserLevel,LoginName from Staff where Status='工作' and LoginName<>''"
                                 " and ID in (select StaffID from LoginToken"
                                 + where(allOf({hasToken(token), "not " + hasLapsed()})) + ")");
    if (users.isEmpty())
        return std::nullopt;
    const Row& user = users.first();
    Login login{user[0].toLongLong(), user[1].toInt(), user[2].toString()};
    const QList<Row> usage =
        connection.select("select EndTime from SysRec" + where(isIn("ID", usageRowsOf(connection, hasToken(token)))))
            .rows;
    if (!usage.isEmpty() && !usage.first().first().isNull())
        login.closed = usage.first().first().toDateTime();
    return login;
}

bool isLapsed(const QDateTime& closed)
{
    return closed < lapseLine();
}

void closeUsage(Connection& connection, const QString& token)
{
    Transaction transaction(connection);
    closeUsageRows(connection, hasToken(token));
    transaction.commit();
}

void reopenUsage(Connection& connection, const QString& token)
{
    connection.execute("update SysRec set EndTime=null,UseTime=null,sUseTime=''"
                       + where(isIn("ID", usageRowsOf(connection, hasToken(token)))));
}

} // namespace orvane::db
