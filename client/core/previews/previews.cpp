#include "client/core/previews/previews.h"

#include "client/core/attachments/attachment_rows.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/files/work_file.h"
#include "client/core/image/image_pane.h"
#include "client/core/lists/record_list.h"
#include "client/core/main_window/main_commands.h"
#include "client/core/previews/preview_settings.h"
#include "platform/imaging/resampling.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

Previews::Previews(RecordList& records, ImagePane& image, const MainCommands& commands)
    : QObject(&records)
    , records_(records)
    , image_(image)
{
    commands.attach("ItemPreviewBump", {this, &Previews::ItemPreviewBumpClick});
    commands.attach("ItemSysPreParam", ItemSysPreParamClick);
}

void Previews::BtnFilePrevClick() const
{
    if (!currentFileExists())
        return prompts::warning(MsgStrs2::fileNotFound);
    if (dm().ClientDS2.text("Property") == PreviewCopy && !prompts::confirm(MsgStrs2::previewOfPreview))
        return;
    if (!isPhotoRecord() || !switchImageOn())
        return;
    const std::optional<imaging::Image> image = image_.currentImage();
    if (!image)
        return prompts::warning("无法读取图像，不能生成预览。");
    const QSize limit = GetImgPreviewParam();
    if (!imaging::exceeds(image->size(), limit))
        return prompts::information(MsgStrs2::previewNotNeeded);
    dm().SaveAllData();
    GenImgPreview(*image, limit);
}

void Previews::ItemPreviewBumpClick() const
{
    const QList<RowId> selected = records_.grid().selectedRows();
    if (selected.isEmpty())
        return prompts::warning("先选中需要批量生成预览的记录！");
    if (!switchImageOn() || !prompts::confirm(QString("确认对所选的%1项记录生成预览记录？").arg(selected.size())))
        return;
    dm().SaveAllData();
    const QSize limit = GetImgPreviewParam();

    TFormProgressList progress("预览记录生成中...", selected.size());
    for (const RowId row : selected) {
        records_.rows().goTo(row);
        dm().ClientDS2.locate("IsDefault", true);
        if (records_.rows().text("DocType") == "其它档案" || !currentFileExists())
            continue;
        progress.beginFile(records_.rows().text("Title"));
        const std::optional<imaging::Image> image = isPhotoRecord() ? image_.currentImage() : std::nullopt;
        if (image && imaging::exceeds(image->size(), limit))
            GenImgPreview(*image, limit);
        if (!progress.advance())
            break;
    }
    records_.grid().clearSelection();
}

bool Previews::switchImageOn() const
{
    if (!image_.isSwitchedOn() && prompts::confirm(MsgStrs2::previewNeedsImage))
        image_.switchOn();
    return image_.isSwitchedOn();
}

/// The row comes only after the upload, and is saved in one step with the change of the default file.
void Previews::GenImgPreview(const imaging::Image& image, QSize limit) const
{
    const imaging::Image preview = imaging::fitted(image, limit);
    const std::optional<StoredFile> upload = uploadAttachment(WorkFile(preview, ".jpg", {.keepExif = false}).path());
    if (!upload)
        return;

    ClientDataSet& attachments = dm().ClientDS2;
    auto withdrawal = qScopeGuard([&] { withdrawUpload(upload->name); });
    attachments.append();
    withdrawal.dismiss();
    const RowId row = attachments.bookmark();
    attachments.set(row, "Property", PreviewCopy);
    setFileColumns(attachments, row, *upload, ImageFigures{preview.pixelFormat, preview.size()});
    makeDefault(row);
    if (ApplyDataSet(attachments))
        OpenFileAttrib();
    else
        image_.ShowImageFile();
}

} // namespace orvane::client
