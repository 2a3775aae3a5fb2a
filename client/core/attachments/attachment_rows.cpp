#include "client/core/attachments/attachment_rows.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/data/stored_files.h"
#include "client/core/lists/detail_list.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

ClientDataSet& attachments()
{
    return dm().ClientDS2;
}

void IsDefaultFieldValChange()
{
    makeDefault(attachments().flag("IsDefault") ? attachments().bookmark() : attachments().rowIdAt(0));
    attachments().post(); // Escape must not take back this row's half of the change
}

void followSavedRows(const QList<AppliedChange>& changes)
{
    for (const AppliedChange& change : changes) {
        if (change.before.text("PhotoFile") != change.after.text("PhotoFile"))
            discardStoredFiles({change.before.text("PhotoFile")});
    }

    const AppliedChange& change = changes.first();
    const qint64 DocID = (change.kind == UpdateKind::Delete ? change.before : change.after).integer("DocID");
    ClientDataSet& records = dm().ClientDS1;
    if (records.integer("DocID") == DocID) {
        const Record defaultRow = attachments().record(attachments().find("IsDefault", true));
        records.setStored(records.bookmark(), "PhotoFile", defaultRow.value("PhotoFile"));
    }
    if (attachments().isEmpty())
        dm().ClientDS5.execute({Sql("delete from ImgHis where DocID=?", DocID)});
}

} // namespace

bool OpenFileAttrib()
{
    return openDetails(attachments(), "select * from DocAttribInpt where DocID=? order by IsDefault desc,DocAttribID");
}

void ensureAttachmentRow()
{
    if (!attachments().isOpen() && !OpenFileAttrib())
        throw Abort();
    if (attachments().isEmpty())
        attachments().append();
}

bool isPhotoRecord()
{
    return dm().ClientDS1.text("DocType") == PhotoDocType;
}

QString currentStoredFile()
{
    return attachments().text("PhotoFile").trimmed();
}

bool currentFileExists()
{
    return !currentStoredFile().isEmpty() && dm().AppServer().ChkFileExists(currentStoredFile());
}

void makeDefault(RowId row)
{
    for (const Record& each : attachments().records()) {
        if (each.flag("IsDefault") != (each.id() == row))
            attachments().set(each.id(), "IsDefault", each.id() == row);
    }
}

std::optional<StoredFile> uploadAttachment(const QString& localFile)
{
    try {
        const TFormProgress progress("文件上传...");
        return SendFileToServer(localFile, progress.Gauge1);
    } catch (const Error& failure) {
        prompts::warning(messageOf(failure));
        return std::nullopt;
    }
}

bool AddVideoFile(const QString& localFile, const std::optional<ImageFigures>& figures)
{
    attachments().post();
    const RowId row = attachments().bookmark();
    const std::optional<StoredFile> file = uploadAttachment(localFile);
    if (!file)
        return false;
    setFileColumns(attachments(), row, *file, figures);
    return ApplyDataSet(attachments());
}

void keepAttachmentRules(QObject* owner)
{
    attachments().onFieldChanged("IsDefault", owner, IsDefaultFieldValChange);
    attachments().afterApply.connect(owner, followSavedRows);
}

} // namespace orvane::client
