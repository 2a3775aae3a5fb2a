#include "client/core/attachments/attachment_pane.h"

#include "client/core/attachments/attachment_rows.h"
#include "client/core/common/codes.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/image/image_pane.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/images/image_dialogs.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

DataGrid* makeGrid()
{
    const GridColumns columns = {
        {"FileFormat", "格式", 41},
        {"DataRate", "像素位数", 63},
        {"PicSize", "画面尺寸", 73},
        {.field = "Property", .caption = "用途", .width = 37, .pickList = {PreviewCopy, ArchiveCopy}},
        {.field = "FileSize", .caption = "文件大小", .width = 68, .format = "###,###,###,##0"},
        {"IsDefault", "默认", 37},
    };
    return new DataGrid("DBGridFileAttrib", dm().ClientDS2, columns, {.editable = true});
}

void DownVideoFile(const QString& localFile)
{
    if (!currentFileExists())
        return prompts::warning(MsgStrs2::fileNotFound);
    try {
        const TFormProgress progress("文件下载...");
        SaveServerFileAs(currentStoredFile(), localFile, progress.Gauge1);
    } catch (const Error& failure) {
        prompts::warning(messageOf(failure));
    }
}

} // namespace

AttachmentPane::AttachmentPane(const ImagePane& image, Command read, Command preview)
    : DetailList(makeGrid(), "ToolBarFileAttrib", "DocAttribFldWidth", 10)
    , image_(image)
{
    const Command add = [this] { appendRow(OpenFileAttrib); };
    const Command remove(this, &AttachmentPane::BtnFileDeleClick);
    const Command save(this, &AttachmentPane::BtnFileSaveClick);
    auto* menu = ui::make<QMenu>("PopupMenuDocAttrib", this);
    menu->addActions({
        addButton("BtnFileNew", {"ItemFileNew", "新增[&N]", add, "list-add", {}, "新增文件记录"}),
        addDeleteButton("BtnFileDele", {"ItemFileDele", "删除[&D]", remove, "edit-delete", {}, "删除当前文件记录"}),
        addButton("BtnFileRead", {"ItemFileRead", "读入[&R]", std::move(read), "document-open", {}, "读入图像文件"}),
        addButton("BtnFileSave", {"ItemFileSave", "另存[&S]", save, "document-save-as", {}, "图像文件另存为"}),
        addButton("BtnFilePrev",
                  {"ItemFilePrev", "预览[&V]", std::move(preview), "view-preview", {}, "在当前文件上生成预览文件"}),
    });
    for (const char* needsFile : {"ItemFileSave", "ItemFilePrev"})
        enableWhile(ui::findAction(this, needsFile), [] { return !currentStoredFile().isEmpty(); });

    ui::setPopupMenu(&grid(), menu);
    grid().setToolTip("鼠标右键显示菜单");
    offerCodes("FileFormat", "PhotoFormat");
    offerCodes("DataRate", "PhotoScanRate");
    keepAttachmentRules(this);
}

void AttachmentPane::offerCodes(const QString& field, const QString& table)
{
    GridColumn& column = grid().column(field);
    FillColumnPickList(column, "Name", "ShowOrd", table);
    column.notInList = [table](const QString& text) { AddCodeByShowOrd(text, table); };
}

void AttachmentPane::BtnFileDeleClick()
{
    if (!prompts::confirm("确认删除当前档案对应的文件记录？"))
        return;
    const bool wasDefault = rows().flag("IsDefault");
    rows().remove();
    if (wasDefault && !rows().isEmpty())
        makeDefault(rows().rowIdAt(0));
    dm().applyAllData(); // the stored file goes after its row: a stray file is harmless, a missing one is not
}

void AttachmentPane::BtnFileSaveClick()
{
    dm().SaveAllData();
    const QString storedName = currentStoredFile();
    if (storedName.isEmpty())
        return prompts::warning(MsgStrs2::fileNotFound);
    if (!isPhotoRecord())
        return;
    const auto target = prompts::saveImageFile({.path = safeFileName(storedName.section('\\', -1))});
    if (!target)
        return;
    if (sameName(extensionOf(target->path), extensionOf(storedName)))
        return DownVideoFile(target->path);

    const BusyCursor busy;
    const std::optional<imaging::Image> image = image_.currentImage();
    if (image)
        imaging::writeImage(*image, target->path, target->options);
    else
        prompts::warning(currentFileExists() ? "无法读取图像，不能转换格式。" : MsgStrs2::fileNotFound);
}

} // namespace orvane::client
