#include "client/core/image/image_pane.h"

#include "client/core/attachments/attachment_rows.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "client/core/files/stored_images.h"
#include "client/core/image/external_editor.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/images/image_view.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"
#include "platform/widgets/wrapping_tool_bar.h"

namespace orvane::client {

bool LoadImgFile(const QString& storedName, ImageView& view)
{
    try {
        std::optional<imaging::Image> image = LoadServerImage(storedName);
        if (image)
            view.setImage(*image);
        return image.has_value();
    } catch (const rpc::LinkError& failure) {
        qWarning() << storedName << "cannot be loaded:" << messageOf(failure);
        return false;
    }
}

ImagePane::ImagePane()
    : imgView(ui::make<ImageView>("imgView"))
    , ckShowImg(ui::checkBox("ckShowImg", "显示图像", IniFile().readBool("WinStatus", "ShowImg", true)))
{
    const Command edit(this, &ImagePane::BtnImgEditClick);
    const Command capture(this, &ImagePane::BtnImgCapClick);
    QAction* captureAction =
        ui::action(this, {{}, "获取图像", capture, "document-scan", {}, "从扫描仪或数码相机获取图像"});
    captureAction->setEnabled(LoginUser.UserLevel == 0 || LoginUser.bEditImg);

    auto* ToolBar2 = new WrappingToolBar("ToolBar2", Qt::ToolButtonTextBesideIcon);
    ToolBar2->addButton("BtnImgEdit", ui::action(this, {{}, "编辑图像", edit, "edit-image", {}, "编辑图像"}));
    ToolBar2->addButton("BtnImgCap", captureAction);
    ToolBar2->layout()->addWidget(ckShowImg);
    setLayout(ui::column({ui::grow(imgView), ToolBar2}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);

    onSignal(imgView, &ImageView::doubleClicked, this, &ImagePane::BtnImgEditClick);
    onSignal(ckShowImg, &QCheckBox::toggled, this, &ImagePane::ShowImageFile);
    connect(&dm().ClientDS2, &ClientDataSet::reset, imgView, &ImageView::clear);
    dm().ClientDS2.afterScroll.connect(this, [this] { ShowImageFile(); });
}

void ImagePane::ShowImageFile()
{
    const BusyCursor busy;
    imgView->clear();
    if (isSwitchedOn())
        LoadImgFile(currentStoredFile(), *imgView);
}

bool ImagePane::isSwitchedOn() const
{
    return ckShowImg->isChecked();
}

void ImagePane::switchOn()
{
    ckShowImg->setChecked(true);
}

std::optional<imaging::Image> ImagePane::currentImage() const
{
    return imgView->isEmpty() ? LoadServerImage(currentStoredFile()) : imgView->image();
}

void ImagePane::saveLayout(IniFile& settings) const
{
    settings.write("WinStatus", "ShowImg", isSwitchedOn());
}

void ImagePane::BtnImgEditClick()
{
    if (dm().ClientDS2.isEmpty())
        return prompts::warning("当前记录无图像！");
    if (!isPhotoRecord())
        return;
    switchOn();
    if (usesExternalEditor())
        startExternalEditor(currentStoredFile());
    else
        editWanted.raise();
    ShowImageFile();
}

void ImagePane::BtnImgCapClick()
{
    if (!isPhotoRecord())
        return;
    ensureAttachmentRow();
    if (!currentStoredFile().isEmpty() && !prompts::confirm(MsgStrs::overwriteFile))
        return;
    // A scan that was cancelled or failed leaves no row behind that would be stored without a file.
    const auto takeBackEmptyRow = qScopeGuard([] {
        ClientDataSet& attachments = dm().ClientDS2;
        if (attachments.isOpen() && !attachments.isEmpty() && attachments.isUnsent(attachments.bookmark())
            && currentStoredFile().isEmpty())
            attachments.cancelUpdates(attachments.bookmark());
    });
    captureWanted.raise();
    ShowImageFile();
}

} // namespace orvane::client
