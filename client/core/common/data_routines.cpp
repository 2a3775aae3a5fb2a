#include "client/core/common/data_routines.h"

#include "client/core/common/text_helpers.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

Error openFailure(const ClientDataSet& dataSet, const std::exception& reason)
{
    return Error("运行时打开表" + dataSet.objectName() + "错误\n" + messageOf(reason));
}

/// What users know a row by.
QString nameOf(const Record& row)
{
    for (const char* field : {"QueryNo", "Title", "DocmNo", "GroupNo", "GroupName", "LoginName", "Name", "ItemName",
                              "DisName", "PhotoFile"}) {
        if (row.hasField(field) && !row.text(field).isEmpty())
            return row.text(field).left(40);
    }
    return displayText(row.values().value(0));
}

void send(ClientDataSet& dataSet)
{
    dataSet.post();
    const BusyCursor busy;
    try {
        dataSet.applyUpdates();
    } catch (const RowRefused& refusal) {
        throw Error(QString("记录“%1”没有保存：%2").arg(nameOf(refusal.row), messageOf(refusal)));
    } catch (const Error& failure) {
        if (!dataSet.hasChanges()) // stored; what failed came after
            throw;
        throw Error("修改没有保存：" + messageOf(failure));
    }
}

} // namespace

bool OpenSQL(ClientDataSet& dataSet, const Sql& query)
{
    return runCommand([&] {
        const BusyCursor busy;
        try {
            dataSet.open(query);
        } catch (const Error& failure) {
            if (dataSet.isOpen()) // the rows came; what failed follows them
                throw;
            throw openFailure(dataSet, failure);
        }
    });
}

bool ExecSQLCmd(const Sql& statement)
{
    return ExecSQLCmd(QList<Sql>{statement});
}

bool ExecSQLCmd(const QList<Sql>& statements)
{
    return runCommand([&] {
        const BusyCursor busy;
        dm().ClientDS5.execute(statements);
    });
}

bool ApplyDataSet(ClientDataSet& dataSet)
{
    return runCommand([&] { send(dataSet); });
}

void saveOrDiscard(ClientDataSet& dataSet)
{
    try {
        send(dataSet);
    } catch (const Error& failure) {
        if (!dataSet.hasChanges())
            throw;
        discardOrStay(failure);
        dataSet.cancelUpdates();
    }
}

void discardOrStay(const std::exception& failure)
{
    using prompts::Answer;
    const QString question = messageOf(failure) + "\n\n是否放弃没有保存的修改？选择“否”则保留修改并留在原处。";
    if (prompts::ask({prompts::Message::Warning, {}, question, {Answer::Yes, Answer::No}, Answer::No}) != Answer::Yes)
        throw Abort();
}

QList<Record> lookUpAll(const Sql& query)
{
    // Apart from ClientDS5 itself, on which a window may be editing.
    ClientDataSet rows("ClientDS5", &dm().DComCont, "pdCmd");
    try {
        rows.open(query);
    } catch (const Error& failure) {
        throw openFailure(rows, failure);
    }
    return rows.records();
}

Record lookUp(const Sql& query)
{
    return lookUpAll(query).value(0);
}

QStringList lookUpTexts(const Sql& query)
{
    QStringList texts;
    for (const Record& row : lookUpAll(query))
        texts << displayText(row.values().first());
    return texts;
}

bool anyRow(const QString& table, const Sql& condition)
{
    return lookUp(Sql("select count(*) Num from " + table) + where(condition)).integer("Num") > 0;
}

void dropBlankNewRows(ClientDataSet& dataSet, const QString& field)
{
    dataSet.post();
    for (const Record& row : dataSet.records()) {
        if (dataSet.isUnsent(row.id()) && row.text(field).trimmed().isEmpty())
            dataSet.forget(row.id());
    }
}

void DupCurRecord(ClientDataSet& dataSet, const QString& ExceptFields)
{
    if (dataSet.isEmpty()) {
        prompts::warning("无当前记录。");
        throw Abort();
    }
    const QStringList excepted = SplitToList(ExceptFields);
    dataSet.post();
    const Record source = dataSet.current();
    dataSet.append();
    for (const FieldDef& field : source.fields()) {
        if (!excepted.contains(field.name.toUpper()))
            dataSet.set(dataSet.bookmark(), field.name, source.value(field.name));
    }
}

} // namespace orvane::client
