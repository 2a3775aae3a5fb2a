// Keys, file names, serial numbers and query numbers. A transaction is the only writer, so "the largest plus one" is
// free.

#include "database/procedures/bodies.h"

#include "database/keys.h"
#include "platform/base/text.h"

#include <QRegularExpression>

namespace orvane::db {
namespace {

bool isHeldByAnother(Connection& connection, qint64 docId, const QString& column, const QVariant& value)
{
    return connection.value("select count(*) from Doc" + where(allOf({equals(column, value), Sql("ID<>?", docId)})))
        .toBool();
}

bool isAutomatic(const QString& queryNo, const QString& classCode)
{
    static const QRegularExpression counter("^-[0-9]{5,18}$");
    return !classCode.isEmpty() && queryNo.startsWith(classCode)
           && counter.match(queryNo.mid(classCode.size())).hasMatch();
}

} // namespace

ProcedureResult GetTlbID(const Call& call)
{
    return {{{"ID", drawKey(call.connection.driver(), call.in.text(u"KeyName"))}}};
}

ProcedureResult GetSubSerialNo(const Call& call)
{
    return {{{"ID", drawNumber(call.connection.driver(), "Subject " + call.in.text(u"KeyName").left(200))}}};
}

ProcedureResult GetFileName(const Call& call)
{
    // The counter makes the name unique. The random half keeps it so beside the files of a database that was restored
    // from an older backup, and keeps it from being guessed on the web server.
    const QString name = zeroPadded(drawNumber(call.connection.driver(), "File"), 8) + randomBytes(6).toHex();
    return {{{"KeyName", name}}};
}

QString nextQueryNo(Connection& connection, const QString& classCode)
{
    if (classCode.isEmpty())
        return "";
    const qint64 counterAt = classCode.toUcs4().size() + 2;
    qint64 counter = connection
                         .value(Sql("select max(cast(substring(QueryNo,?,200) as int)) from Doc where ClassCode=?",
                                    counterAt, classCode))
                         .toLongLong();
    // A record that moved to another class may have kept its number.
    QString queryNo;
    do
        queryNo = classCode + '-' + zeroPadded(++counter, 5);
    while (isHeldByAnother(connection, 0, "QueryNo", queryNo));
    return queryNo;
}

void settleNumbers(Connection& connection, qint64 docId, SaveMode mode, Parameters& columns, Parameters& replaced)
{
    const auto replace = [&](const QString& column, const QVariant& value) {
        columns.set(column, value);
        replaced.set(column, value);
    };

    const QVariant serialNo = converted(columns.value(u"SerialNo"), FieldType::Integer);
    if (mode == InsertRow && (serialNo.isNull() || isHeldByAnother(connection, docId, "SerialNo", serialNo)))
        replace("SerialNo", connection.value("select max(SerialNo) from Doc").toLongLong() + 1);

    const QString queryNo = columns.text(u"QueryNo");
    if (queryNo.isEmpty() || !isHeldByAnother(connection, docId, "QueryNo", queryNo))
        return;
    const QString classCode = columns.contains(u"ClassCode")
                                  ? columns.text(u"ClassCode")
                                  : connection.value(Sql("select ClassCode from Doc where ID=?", docId)).toString();
    if (isAutomatic(queryNo, classCode))
        replace("QueryNo", nextQueryNo(connection, classCode));
}

} // namespace orvane::db
