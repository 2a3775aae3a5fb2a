// Procedures that add records, their attachments and metadata, and the rows of their logs.

#include "database/procedures/bodies.h"

#include "database/procedures/row_writing.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QDateTime>

namespace orvane::db {
namespace {

const QString archivedStatus = "已归档";

/// Stores a record that arrives with its file: `DocSave` gives it the key and the serial number.
qint64 addRecord(Connection& connection, Parameters record)
{
    if (record.text(u"QueryNo").isEmpty())
        record.set("QueryNo", nextQueryNo(connection, record.text(u"ClassCode")));
    record.set("SubmitDate", QDateTime::currentDateTime());
    record.set("SaveMode", InsertRow);
    record.set("DocID", {});
    return saveRow("DocSave", {connection, record}).outputs.integer(u"DocID");
}

void addAttachment(Connection& connection, const Parameters& attachment)
{
    if (converted(attachment.value(u"IsDefault"), FieldType::Boolean).toBool())
        connection.execute(Sql("update DocAttrib set IsDefault=0 where DocID=?", attachment.value(u"DocID")));
    insertRow(connection, "DocAttrib", columnsOf("DocAttrib", attachment));
}

void recountGroup(Connection& connection, const QString& groupNo)
{
    if (groupNo.isEmpty())
        return;
    const Row figures =
        connection.select(Sql("select min(PicDate),max(PicDate),count(*) from Doc where GroupNo=?", groupNo))
            .rows.first();
    connection.execute(Sql("update DocGroup set MinDate=?,MaxDate=?,PhotoNum=? where GroupNo=?", figures[0], figures[1],
                           figures[2], groupNo));
}

/// The number of the year's group of that name, which is made when there is none; empty for no name.
QString groupFor(const Call& call)
{
    const QString name = call.in.text(u"GrpName").trimmed();
    if (name.isEmpty())
        return "";
    QString year = call.in.text(u"GrpYear").trimmed();
    if (year.isEmpty())
        year = QString::number(QDate::currentDate().year());
    Connection& connection = call.connection;
    const QVariant known =
        connection.value(Sql("select GroupNo from DocGroup where YearNum=? and GroupName=?", year, name));
    if (!known.isNull())
        return known.toString();

    const QVariant last =
        connection.value(Sql("select max(cast(substring(GroupNo,?,50) as int)) from DocGroup where left(GroupNo,?)=?",
                             year.size() + 1, year.size(), year));
    const QString groupNo = year + zeroPadded(last.toLongLong() + 1, 3);
    insertRow(connection, "DocGroup",
              {{"YearNum", year},
               {"GroupNo", groupNo},
               {"GroupName", name},
               {"ClassCode", call.in.value(u"ClassCode")},
               {"OperatorID", call.in.value(u"SubmitStaffID")},
               {"OperatDate", QDateTime::currentDateTime()}});
    return groupNo;
}

/// Adds the call's parameters and a few more values as a row.
ProcedureResult addRow(const Call& call, const QString& table, const Parameters& more)
{
    Parameters columns = columnsOf(table, call.in);
    for (const auto& [name, value] : more)
        columns.set(name, value);
    insertRow(call.connection, table, columns);
    return {};
}

} // namespace

ProcedureResult DocUpLoadClient(const Call& call)
{
    Parameters record = columnsOf("Doc", call.in);
    record.set("StatusID", call.connection.value(Sql("select ID from DocStatus where Name=?", archivedStatus)));
    record.set("SubmitStaffID", call.in.value(u"StaffID"));
    record.set("ArchivesStaffID", call.in.value(u"StaffID"));
    record.set("ArchivesDate", QDateTime::currentDateTime());
    return {{{"DocID", addRecord(call.connection, record)}}};
}

ProcedureResult DocUpLoadClientAttrib(const Call& call)
{
    addAttachment(call.connection, call.in);
    return {};
}

ProcedureResult DocNailImgSave(const Call& call)
{
    Parameters preview = call.in;
    preview.set("Property", "预览");
    preview.set("IsDefault", true);
    addAttachment(call.connection, preview);
    return {};
}

/// An upload from outside is submitted, not archived: it waits in the first other status and in `UpLoadList`.
ProcedureResult DocUpLoadSave(const Call& call)
{
    Connection& connection = call.connection;
    Parameters record = call.in;
    record.set("ComeFrom", call.in.value(u"ProjectCode"));
    record.set("GroupNo", groupFor(call));
    record.set("StatusID", connection.value(Sql("select ID from DocStatus where Name<>?", archivedStatus)));
    const qint64 docId = addRecord(connection, record);

    if (!call.in.text(u"PhotoFile").isEmpty()) {
        Parameters attachment = call.in;
        attachment.set("DocID", docId);
        attachment.set("FileFormat", call.in.value(u"PhotoFileExt"));
        attachment.set("Property", "存档");
        attachment.set("IsDefault", true);
        addAttachment(connection, attachment);
    }
    recountGroup(connection, record.text(u"GroupNo"));
    insertRow(
        connection, "UpLoadList",
        {{"DocID", docId}, {"StaffID", call.in.value(u"SubmitStaffID")}, {"UpLoadTime", QDateTime::currentDateTime()}});
    return {{{"DocIDOut", docId}, {"QueryNoOut", connection.value(Sql("select QueryNo from Doc where ID=?", docId))}}};
}

ProcedureResult PhotoExifInput(const Call& call)
{
    call.connection.execute(Sql("delete from PhotoExif where DocID=? and TagValue=? and ItemName=?",
                                call.in.value(u"DocID"), call.in.value(u"TagValue"), call.in.text(u"ItemName")));
    return addRow(call, "PhotoExif", {});
}

ProcedureResult DocGroupNumUpd(const Call& call)
{
    recountGroup(call.connection, call.in.text(u"GroupNo"));
    return {};
}

ProcedureResult DocStatusChgSave(const Call& call)
{
    return addRow(call, "DocStatusChg",
                  {{"StaffID", call.in.value(u"UserID")}, {"ChgDate", QDateTime::currentDateTime()}});
}

ProcedureResult DownLoadRec(const Call& call)
{
    const QString file = call.in.text(u"SourFile");
    const RowPacket holders = call.connection.select(
        Sql("select DocID,ID from DocAttrib where PhotoFile<>'' and PhotoFile=?", QString(file).replace('/', '\\')), 1);
    if (holders.rows.isEmpty())
        throw Error(QString("没有记录使用文件“%1”。").arg(file.left(100)));
    const Row& holder = holders.rows.first();
    return addRow(call, "DocDownLoad",
                  {{"DocID", holder[0]}, {"DocAttribID", holder[1]}, {"DownLoadTime", QDateTime::currentDateTime()}});
}

ProcedureResult DocConvertSave(const Call& call)
{
    return addRow(call, "DocConvert", {{"SubmitDate", QDateTime::currentDateTime()}});
}

} // namespace orvane::db
