#include "database/receipts.h"

#include "database/engine/driver.h"

#include <QDateTime>

namespace orvane::db {

std::optional<QByteArray> claimReceipt(Connection& connection, const QString& id)
{
    Driver& driver = connection.driver();
    const QVariant answer = driver.value(Sql("select Answer from Receipt where ID=?", id));
    if (!answer.isNull())
        return QByteArray::fromBase64(answer.toByteArray());

    const QDateTime now = QDateTime::currentDateTime();
    driver.run(Sql("delete from Receipt where Made<?", now.addMonths(-1)));
    driver.run(Sql("insert into Receipt(ID,Made) values(?,?)", id, now));
    return std::nullopt;
}

bool hasReceipt(Connection& connection, const QString& id)
{
    return !connection.driver().value(Sql("select ID from Receipt where ID=?", id)).isNull();
}

void keepAnswer(Connection& connection, const QString& id, const QByteArray& answer)
{
    connection.driver().run(Sql("update Receipt set Answer=? where ID=?", QString(answer.toBase64()), id));
}

} // namespace orvane::db
