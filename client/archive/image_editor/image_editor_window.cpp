#include "client/archive/image_editor/image_editor_window.h"

#include "client/archive/image_editor/black_white_dialog.h"
#include "client/archive/image_editor/colour_dialog.h"
#include "client/archive/image_editor/effects_dialog.h"
#include "client/archive/image_editor/resize_dialog.h"
#include "client/archive/image_editor/rotate_dialog.h"
#include "client/archive/image_editor/scanning.h"
#include "client/core/attachments/attachment_rows.h"
#include "client/core/common/globals.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/files/stored_images.h"
#include "client/core/image/image_pane.h"
#include "client/core/main_window/main_window.h"
#include "platform/imaging/operations.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"
#include "platform/printing/image_printout.h"
#include "platform/printing/printer.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/images/image_dialogs.h"
#include "platform/widgets/images/image_view.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/prompts.h"
#include "platform/widgets/wrapping_tool_bar.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace orvane::client {
namespace {

using imaging::Image;
using imaging::Progress;

/// What a control needs besides the user's wish.
enum Need {
    AnImage = 1,    ///< an image in the view
    EditRight = 2,  ///< the image-editing right
    PrintRight = 4, ///< the print right
};

struct Control {
    const char* name;
    int needs;
};

/// The controls that the image and the rights switch; a name may be a menu item's or a button's.
constexpr Control controls[] = {
    {"FileOpenItem", AnImage},
    {"FileOpenBtn", AnImage},
    {"FileSaveItem", AnImage | EditRight},
    {"SaveBtn", AnImage | EditRight},
    {"FileSaveAsItem", AnImage},
    {"Acquire1", EditRight},
    {"LoadImgFileItem", EditRight},
    {"PrintPreview1", AnImage | PrintRight},
    {"Print1", AnImage | PrintRight},
    {"SpeedButton12", AnImage | PrintRight},
    {"Undo1", AnImage},
    {"UndoBtn", AnImage},
    {"CutItem", AnImage | EditRight},
    {"CopyItem", AnImage | EditRight},
    {"PasteItem", AnImage | EditRight},
    {"CutBtn", AnImage | EditRight},
    {"CopyBtn", AnImage | EditRight},
    {"PasteBtn", AnImage | EditRight},
    {"Unselect1", AnImage},
    {"SpeedButton11", AnImage},
    {"ColorAdjust1", AnImage | EditRight},
    {"Negative1", AnImage | EditRight},
    {"Grayscale1", AnImage | EditRight},
    {"ConverttoBW1", AnImage | EditRight},
    {"ConverttoTruecolor1", AnImage | EditRight},
    {"Resize1", AnImage | EditRight},
    {"Effects1", AnImage | EditRight},
    {"Rotate1", AnImage | EditRight},
    {"Verticalflip1", AnImage | EditRight},
    {"Horizontalflip1", AnImage | EditRight},
    {"Crop1", AnImage | EditRight},
    {"BtnRotateLeft", AnImage | EditRight},
    {"BtnRotateRight", AnImage | EditRight},
    {"BtnCrop", AnImage | EditRight},
    {"BtnRemoveRedEyes", AnImage | EditRight},
    {"SpeedButton2", AnImage | EditRight},
    {"SpeedButton4", AnImage | EditRight},
    {"SpeedButton5", AnImage},
    {"SpeedButton6", AnImage},
    {"SpeedButton7", AnImage},
};

const QString zoomItems[] = {"Fit", "25", "33", "50", "100", "200", "300", "400", "600", "1600"};

/// "202606\abc.jpg" gives "abc.jpg".
QString bareName(const QString& storedName)
{
    return storedName.mid(storedName.lastIndexOf('\\') + 1);
}

} // namespace

TfImgMain::TfImgMain(QWidget* parent)
    : Form("fImgMain", {}, {1000, 700}, parent)
    , ImageEnView1(ui::make<ImageView>("ImageEnView1"))
    , ComboBox1(ui::editableComboBox("ComboBox1", QStringList(std::begin(zoomItems), std::end(zoomItems))))
    , ProgressBar1(ui::make<QProgressBar>("ProgressBar1"))
    , StatusBar(ui::make<QStatusBar>("StatusBar"))
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setWindowState(Qt::WindowMaximized);
    ImageEnView1->setBackground(Qt::white);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximumWidth(200);
    StatusBar->addPermanentWidget(ProgressBar1);

    QMenuBar* MainMenu1 = makeMenus();
    setLayout(ui::column({makeSpeedPanel(), ui::grow(ImageEnView1), StatusBar}));
    layout()->setMenuBar(MainMenu1);
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    makePopupMenu();

    onSignal(ComboBox1, &QComboBox::currentTextChanged, this, &TfImgMain::ComboBox1Change);
    onSignal(ImageEnView1, &ImageView::zoomedByMouse, this, &TfImgMain::ImageEnView1Zoom);
    onSignal(ImageEnView1, &ImageView::selectionChanged, this, [this] { UpdateMenuItems(), SetMenuItem(); });
    onEvent(ImageEnView1, this, [this](QEvent* event) {
        if (event->type() == QEvent::Resize)
            runLater(this, [this] { showZoom(); });
        return false;
    });
    // The attachment rows move only by the navigator while the editor is open.
    dm().ClientDS2.afterScroll.connect(this, [this] { OpenImgFile(currentStoredFile()); });
    SpeedButton5Click();
    UpdateMenuItems();
    SetMenuItem();
}

QAction* TfImgMain::command(const QString& name, const QString& caption, Command handler, const QString& icon,
                            const QString& shortcut, const QString& hint)
{
    return ui::action(this, {name, caption, std::move(handler), icon, shortcut, hint});
}

QMenuBar* TfImgMain::makeMenus()
{
    const auto rotate = [this](double degrees) {
        return [this, degrees] {
            edit([degrees](const Image& image, const Progress& progress) {
                return imaging::rotated(image, degrees, imaging::Antialiasing::On, progress);
            });
        };
    };
    const auto simply = [this](Image (*operation)(const Image&)) {
        return
            [this, operation] { edit([operation](const Image& image, const Progress&) { return operation(image); }); };
    };
    const auto flip = [this](Qt::Orientation direction) {
        return [this, direction] {
            edit([direction](const Image& image, const Progress&) { return imaging::flipped(image, direction); });
        };
    };
    const ui::MenuEntries file = {
        {"FileOpenItem", "重新读入原图像[&O]", {this, &TfImgMain::FileOpenItemClick}, "document-revert", "Ctrl+O"},
        {"FileSaveItem", "保存[&S]", [this] { FileSaveItemClick(); }, "document-save", "Ctrl+S", "保存当前图像"},
        {"FileSaveAsItem",
         "另存为[&A]",
         {this, &TfImgMain::FileSaveAsItemClick},
         "document-save-as",
         {},
         "当前图像另存为..."},
        ui::separator,
        {"Selectscanner1", "选择扫描仪[&E]", [this] { Selectscanner1Click(this); }, "scanner"},
        {"Acquire1", "从扫描仪获取图像[&R]", {this, &TfImgMain::Acquire1Click}, "document-scan"},
        {"LoadImgFileItem", "为当前记录读入图像文件[&L]", {this, &TfImgMain::LoadImgFileItemClick}, "document-open"},
        ui::separator,
        {"Printersetup1", "打印机设置[&U]", [this] { printing::setUpPrinter(this); }, "document-print"},
        {"PrintPreview1", "打印预览[&V]...", {this, &TfImgMain::Print1Click}, "document-print-preview"},
        {"Print1", "预览及打印[&P]...", {this, &TfImgMain::Print1Click}, "document-print-preview"},
        ui::separator,
        {"FileExitItem", "返回[&X]", {this, &TfImgMain::reject}, "application-exit", "Alt+F4"},
    };
    const ui::MenuEntries edits = {
        {"Undo1", "取消[&U]", {this, &TfImgMain::Undo1Click}, "edit-undo", "Ctrl+Z"},
        ui::separator,
        {"CutItem", "剪切[&T]", {this, &TfImgMain::CutItemClick}, "edit-cut", "Ctrl+X"},
        {"CopyItem", "拷贝[&C]", {this, &TfImgMain::CopyItemClick}, "edit-copy", "Ctrl+C"},
        {"PasteItem", "粘贴[&P]", {this, &TfImgMain::PasteItemClick}, "edit-paste", "Ctrl+V"},
    };
    const ui::MenuEntries image = {
        {"ColorAdjust1", "调整颜色[&A]...", [this] { editInDialog(adjustColours); }, "color-management"},
        {"Negative1", "负片[&N]", simply(imaging::negative), "colorneg"},
        {"Grayscale1", "灰度[&G]", simply(imaging::grey), "color-picker-grey"},
        {"ConverttoBW1", "黑白图像[&W]", {this, &TfImgMain::ConverttoBW1Click}, "color-mode-black-white"},
        {"ConverttoTruecolor1", "真彩色图像[&V]", simply(imaging::trueColour), "colors-luma"},
        ui::separator,
        {"Resize1", "调整大小[&Z]", {this, &TfImgMain::Resize1Click}, "transform-scale"},
    };
    const ui::MenuEntries tools = {
        {"Effects1", "效果[&E]...", [this] { editInDialog(applyEffect); }, "colorfx"},
        {"Rotate1", "旋转[&R]", {this, &TfImgMain::Rotate1Click}, "transform-rotate"},
        {"Verticalflip1", "垂直镜像[&V]", flip(Qt::Vertical), "object-flip-vertical"},
        {"Horizontalflip1", "水平镜像[&H]", flip(Qt::Horizontal), "object-flip-horizontal"},
        {"Crop1", "裁切[&T]", {this, &TfImgMain::Crop1Click}, "transform-crop"},
    };
    auto* MainMenu1 = ui::make<QMenuBar>("MainMenu1");
    ui::fill(MainMenu1, this,
             {{.name = "FileMenu", .caption = "文件[&F]", .items = file},
              {.name = "EditMenu", .caption = "编辑[&E]", .items = edits},
              {.name = "ImageMenu", .caption = "图像[&I]", .items = image},
              {.name = "ToolsMenu", .caption = "工具[&T]", .items = tools}});
    ui::findAction(this, "PrintPreview1")->setVisible(false);

    // The buttons that have no menu item of their own.
    command("BtnRotateLeft", {}, rotate(90), "object-rotate-left", {}, "逆时针旋转90度");
    command("BtnRotateRight", {}, rotate(-90), "object-rotate-right", {}, "顺时针旋转90度");
    return MainMenu1;
}

QWidget* TfImgMain::makeSpeedPanel()
{
    auto* SpeedPanel = new WrappingToolBar("SpeedPanel", Qt::ToolButtonIconOnly);
    const auto button = [&](const QString& name, const QString& hint, Command handler, const QString& icon) {
        SpeedPanel->addButton(name, command(name, hint, std::move(handler), icon, {}, hint));
    };
    const auto gap = [&] { SpeedPanel->layout()->addItem(new QSpacerItem(10, 1)); };
    button("ExitBtn", "返回", {this, &TfImgMain::reject}, "application-exit");
    gap();
    button("FileOpenBtn", "重新读入原图像", {this, &TfImgMain::FileOpenItemClick}, "document-revert");
    button(
        "SaveBtn", "保存", [this] { FileSaveItemClick(); }, "document-save");
    gap();
    button("CutBtn", "剪切", {this, &TfImgMain::CutItemClick}, "edit-cut");
    button("CopyBtn", "拷贝", {this, &TfImgMain::CopyItemClick}, "edit-copy");
    button("PasteBtn", "粘贴", {this, &TfImgMain::PasteItemClick}, "edit-paste");
    gap();
    button("SpeedButton12", "预览及打印", {this, &TfImgMain::Print1Click}, "document-print-preview");
    gap();
    ComboBox1->setMinimumWidth(ComboBox1->fontMetrics().horizontalAdvance("1600.0") + 40);
    SpeedPanel->layout()->addWidget(ui::hinted(ComboBox1, "缩放"));
    SpeedPanel->layout()->addWidget(ui::label("Label1", "%"));
    gap();
    SpeedPanel->addButton("BtnRotateLeft", ui::findAction(this, "BtnRotateLeft"));
    SpeedPanel->addButton("BtnRotateRight", ui::findAction(this, "BtnRotateRight"));
    button("BtnCrop", "裁切图像", {this, &TfImgMain::Crop1Click}, "transform-crop");
    button("BtnRemoveRedEyes", "消除红眼", {this, &TfImgMain::BtnRemoveRedEyesClick}, "redeyes");
    button(
        "SpeedButton2", "效果", [this] { editInDialog(applyEffect); }, "colorfx");
    button(
        "SpeedButton4", "调整颜色", [this] { editInDialog(adjustColours); }, "color-management");
    gap();
    button("SpeedButton11", "放弃选择", {this, &TfImgMain::SpeedButton11Click}, "edit-select-none");
    auto* tools = new QActionGroup(this);
    tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto& [name, hint, icon] : {std::tuple{"SpeedButton5", "选择矩形区域", "edit-select"},
                                           std::tuple{"SpeedButton6", "手型光标", "transform-move"},
                                           std::tuple{"SpeedButton7", "缩放光标", "zoom-in"}}) {
        QAction* tool = command(name, hint, {this, &TfImgMain::SpeedButton5Click}, icon, {}, hint);
        tool->setCheckable(true);
        tools->addAction(tool);
        SpeedPanel->addButton(name, tool);
    }
    ui::findAction(this, "SpeedButton5")->setChecked(true);
    gap();
    button("UndoBtn", "取消操作", {this, &TfImgMain::Undo1Click}, "edit-undo");
    gap();
    auto* DBNavigator1 =
        new DataNavigator("DBNavigator1", dm().ClientDS2, {"第一记录", "前一记录", "后一记录", "最后记录"});
    DBNavigator1->setMayMove([this] { return ConfirSaveFile(); });
    SpeedPanel->layout()->addWidget(DBNavigator1);
    return SpeedPanel;
}

void TfImgMain::makePopupMenu()
{
    ui::popupMenu(ImageEnView1, "PopupMenu1",
                  {{"Unselect1", "取消选择[&U]", [this] { ImageEnView1->deselect(); }, "edit-select-none"},
                   ui::separator,
                   {"CutItem"},
                   {"CopyItem"},
                   {"PasteItem"},
                   {"PasteRectItem", "粘贴到一矩形区域[&A]"}});
    ui::findAction(this, "PasteRectItem")->setEnabled(false); // the archive has no such paste
}

bool TfImgMain::event(QEvent* event)
{
    // The editor shows its hints in its own status bar, while the main window's hint line rests.
    if (event->type() == QEvent::StatusTip) {
        StatusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return Form::event(event);
}

void TfImgMain::OpenImgFile(const QString& storedName)
{
    ImageEnView1->clear();
    currentFile_ = storedName;
    if (LoadImgFile(storedName, *ImageEnView1))
        ImageEnView1->fit(ImageView::Fit::ShrinkOnly);
    undo_.clear();
    setWindowTitle(dm().ClientDS1.text("QueryNo"));
    ProgressBar1->setValue(0);
    modified_ = false;
    UpdateMenuItems();
    SetMenuItem();
}

bool TfImgMain::ConfirSaveFile()
{
    if (!modified_)
        return true;
    switch (prompts::yesNoCancel("图像已修改，是否保存图像？")) {
    case prompts::Answer::Yes: return FileSaveItemClick();
    case prompts::Answer::No: return true;
    default: return false;
    }
}

bool TfImgMain::FormCloseQuery()
{
    if (!ConfirSaveFile())
        return false;
    undo_.clear();
    return true;
}

void TfImgMain::UpdateMenuItems()
{
    const bool hasImage = !ImageEnView1->isEmpty();
    for (const Control& control : controls) {
        if (control.needs & AnImage)
            ui::findAction(this, control.name)->setEnabled(hasImage);
    }
    ComboBox1->setEnabled(hasImage);
    SpeedButton5Click(); // the mouse tool again
    if (!hasImage)
        return;
    showZoom();
    for (const char* name : {"Undo1", "UndoBtn"})
        ui::findAction(this, name)->setEnabled(undo_.canUndo());
    for (const char* name : {"FileOpenItem", "FileOpenBtn"})
        ui::findAction(this, name)->setEnabled(!currentFile_.isEmpty());
}

void TfImgMain::SetMenuItem()
{
    for (const Control& control : controls) {
        const bool denied = ((control.needs & EditRight) && !LoginUser.bEditImg)
                            || ((control.needs & PrintRight) && !LoginUser.bPrnImg);
        if (denied)
            ui::findAction(this, control.name)->setEnabled(false);
    }
}

void TfImgMain::showZoom()
{
    if (ImageEnView1->isEmpty())
        return;
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setEditText(zoomText(ImageEnView1->zoom()));
}

Progress TfImgMain::ImgProcProgress()
{
    return [this](int percent) {
        ProgressBar1->setValue(percent);
        ProgressBar1->repaint();
    };
}

void TfImgMain::edit(const Edit& operation)
{
    if (ImageEnView1->isEmpty())
        return;
    Image result = [&] {
        const BusyCursor busy;
        auto reset = qScopeGuard([this] { ProgressBar1->setValue(0); });
        return operation(ImageEnView1->image(), ImgProcProgress());
    }();
    undo_.save(ImageEnView1->image());
    showEdited(result);
}

void TfImgMain::showEdited(const Image& image)
{
    ImageEnView1->setImage(image);
    modified_ = true;
    UpdateMenuItems();
    SetMenuItem();
}

bool TfImgMain::FileSaveItemClick()
{
    if (!LoginUser.bEditImg) {
        prompts::warning("您没有编辑图像的权限，不能保存图像。");
        return false;
    }
    if (ImageEnView1->isEmpty()) {
        prompts::warning("当前没有图像可以保存。");
        return false;
    }
    StopFlag = false;
    try {
        const BusyCursor busy;
        // The row's new file columns move no row, so the editor keeps its image and undo steps.
        const auto quiet = dm().ClientDS2.afterScroll.mute();
        SendImageToServer(dm().ClientDS2, ImageEnView1->image());
    } catch (const Error& failure) {
        prompts::error(messageOf(failure));
        return false;
    }
    currentFile_ = currentStoredFile();
    modified_ = false;
    UpdateMenuItems();
    SetMenuItem();
    ProgressBar1->setValue(0);
    return true;
}

void TfImgMain::ReOpenCurImageFile()
{
    OpenImgFile(currentFile_);
}

void TfImgMain::FileOpenItemClick()
{
    if (modified_ && prompts::confirm("确认放弃对图像的修改，重新读入图像？"))
        ReOpenCurImageFile();
}

void TfImgMain::FileSaveAsItemClick()
{
    using prompts::SaveFilter;
    const std::optional<prompts::ImageTarget> target =
        prompts::saveImageFile({.title = "保存图像文件",
                                .path = bareName(currentFile_),
                                .filters = {SaveFilter::Jpeg, SaveFilter::Gif, SaveFilter::Tiff, SaveFilter::Pcx,
                                            SaveFilter::Png, SaveFilter::Bmp, SaveFilter::Os2Bmp}});
    if (!target)
        return;
    const BusyCursor busy;
    imaging::writeImage(ImageEnView1->image(), target->path, target->options); // the next save keeps its format
    ProgressBar1->setValue(0);
}

void TfImgMain::LoadImgFileItemClick()
{
    if (!currentFile_.isEmpty() && !prompts::confirm(MsgStrs::overwriteFile))
        return;
    const QString path = prompts::openImageFile("选择图像文件");
    if (path.isEmpty())
        return;
    const Image image = [&] {
        const BusyCursor busy;
        return imaging::readImage(path); // one that does not load leaves the image as it was
    }();
    showEdited(image);
    ImageEnView1->fit(ImageView::Fit::ShrinkOnly);
    ProgressBar1->setValue(0);
}

void TfImgMain::Acquire1Click()
{
    if (!currentFile_.isEmpty() && !prompts::confirm(MsgStrs::overwriteFile))
        return;
    acquireAndSave();
}

void TfImgMain::acquireAndSave()
{
    const std::optional<Image> scanned = scanImage();
    if (!scanned)
        return; // cancelled: nothing is stored
    showEdited(*scanned);
    ImageEnView1->fit(ImageView::Fit::ShrinkOnly);
    FileSaveItemClick();
}

void TfImgMain::Print1Click()
{
    const BusyCursor busy;
    printing::previewImage(ImageEnView1->image().pixels, windowTitle(), this);
}

void TfImgMain::Rotate1Click()
{
    TfRotate dialog(ImageEnView1->image(), this);
    if (!dialog.showModal())
        return;
    edit([angle = dialog.angle(), antialiasing = dialog.antialiasing()](const Image& image, const Progress& progress) {
        return imaging::rotated(image, angle, antialiasing, progress);
    });
}

void TfImgMain::Resize1Click()
{
    TfResize dialog(ImageEnView1->image().size(), this);
    if (!dialog.showModal())
        return;
    const QSize size = dialog.chosenSize();
    if (size.width() > 0 && size.height() > 0) {
        edit([size, filter = dialog.filter()](const Image& image, const Progress& progress) {
            return imaging::resampled(image, size, filter, progress);
        });
    }
}

void TfImgMain::ConverttoBW1Click()
{
    TfConvBW dialog(this);
    if (dialog.showModal())
        edit([&dialog](const Image& image, const Progress&) { return dialog.converted(image); });
}

void TfImgMain::Crop1Click()
{
    if (!ImageEnView1->hasSelection())
        return;
    const QRect area = ImageEnView1->selection();
    edit([area](const Image& image, const Progress&) { return imaging::cropped(image, area); });
    ImageEnView1->deselect();
}

void TfImgMain::CopyItemClick()
{
    const Image& image = ImageEnView1->image();
    const QImage pixels = ImageEnView1->hasSelection() ? image.pixels.copy(ImageEnView1->selection()) : image.pixels;
    QGuiApplication::clipboard()->setImage(pixels);
}

void TfImgMain::CutItemClick()
{
    if (!ImageEnView1->hasSelection())
        return;
    CopyItemClick();
    const QRect area = ImageEnView1->selection();
    edit([area](const Image& image, const Progress&) { return imaging::erased(image, area); });
}

void TfImgMain::PasteItemClick()
{
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull())
        return prompts::warning("剪贴板中没有图像。");
    undo_.save(ImageEnView1->image());
    showEdited(Image::fromPixels(pasted)); // it takes nothing of the file that it replaces
}

void TfImgMain::Undo1Click()
{
    if (!undo_.canUndo())
        return;
    showEdited(undo_.undo());
}

void TfImgMain::editInDialog(const Dialog& dialog)
{
    const auto reset = qScopeGuard([this] { ProgressBar1->setValue(0); });
    if (const std::optional<Image> result = dialog(ImageEnView1->image(), this, ImgProcProgress())) {
        undo_.save(ImageEnView1->image());
        showEdited(*result);
    }
}

void TfImgMain::BtnRemoveRedEyesClick()
{
    if (!ImageEnView1->hasSelection())
        return prompts::warning(MsgStrs2::selectRedEye);
    const QRect area = ImageEnView1->selection();
    if (redEyeAreaIsLarge(area) && !prompts::confirm(MsgStrs2::confirmRedEye))
        return;
    edit([area](const Image& image, const Progress&) { return imaging::withoutRedEyes(image, area); });
}

void TfImgMain::SpeedButton11Click()
{
    if (ImageEnView1->hasSelection())
        ImageEnView1->deselect();
}

void TfImgMain::SpeedButton5Click()
{
    const auto isDown = [this](const char* name) { return ui::findAction(this, name)->isChecked(); };
    const auto choose = [this](ImageView::MouseTool tool, bool popup) {
        if (ImageEnView1->mouseTool() != tool)
            ImageEnView1->setMouseTool(tool);
        ImageEnView1->setContextMenuPolicy(popup ? Qt::CustomContextMenu : Qt::PreventContextMenu);
    };
    if (isDown("SpeedButton5"))
        choose(ImageView::MouseTool::Select, true);
    else if (isDown("SpeedButton6"))
        choose(ImageView::MouseTool::Scroll, true);
    else if (isDown("SpeedButton7"))
        choose(ImageView::MouseTool::ZoomAndScroll, false);
    else
        ImageEnView1->hideSelection();
}

void TfImgMain::ComboBox1Change(const QString& text)
{
    if (ImageEnView1->isEmpty())
        return;
    if (const std::optional<double> zoom = zoomOfText(text))
        ImageEnView1->setZoom(*zoom);
    else
        ImageEnView1->fit(ImageView::Fit::ShrinkOrStretch);
}

void TfImgMain::ImageEnView1Zoom(double)
{
    showZoom();
}

void attachImageEditor(TFormMain& main)
{
    ImagePane& pane = main.imagePane();
    pane.editWanted.connect(&main, [&main] {
        TfImgMain editor(&main);
        editor.OpenImgFile(currentStoredFile());
        editor.showModal();
    });
    pane.captureWanted.connect(&main, [&main] {
        TfImgMain editor(&main);
        editor.OpenImgFile(currentStoredFile()); // the row keeps its file until the scan is stored
        runCommand({&editor, &TfImgMain::acquireAndSave});
        editor.showModal();
    });
}

} // namespace orvane::client
