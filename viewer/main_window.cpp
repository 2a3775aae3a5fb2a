#include "viewer/main_window.h"

#include "platform/base/files.h"
#include "platform/base/ini_file.h"
#include "platform/base/text.h"
#include "platform/imaging/reading.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/images/image_dialogs.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"
#include "viewer/group_list.h"

namespace orvane::viewer {
namespace {

const QString settingsFile = "Lorvisk.ini";
const QString layoutSection = "WinStatus";

std::optional<prompts::ImageTarget> askForCopyTarget(const QString& name)
{
    using enum prompts::SaveFilter;
    return prompts::saveImageFile(
        {.title = "复制图像到...",
         .path = name,
         .filters = {Jpeg, Tiff, Pcx, Png, Bmp, Os2Bmp, Tga, Pxm, Ppm, Pgm, Pbm, Jp2, J2k, AnyFile}});
}

} // namespace

TFormMain::TFormMain(const QString& albumFolder)
    : album_(albumFolder + "/PhotoData")
    , GroupView(ui::make<QTextBrowser>("GroupView"))
    , lbNum(ui::label("lbNum"))
    , cbThumb(ui::checkBox("cbThumb", "缩略图模式"))
    , ImgView(ui::make<ImageView>("ImgView"))
    , imgMView(ui::make<ThumbnailView>("imgMView"))
    , Memo1(ui::make<QPlainTextEdit>("Memo1"))
{
    setObjectName("FormMain");
    setWindowTitle("电子相册");
    layOut();

    onSignal(GroupView, &QTextBrowser::anchorClicked, this,
             [this](const QUrl& link) { chooseGroup(groupOfLink(link)); });
    onSignal(imgMView, &ThumbnailView::imageSelected, this, &TFormMain::imgMViewImageSelect);
    onSignal(cbThumb, &QCheckBox::toggled, this, &TFormMain::cbThumbClick);

    runCommand({this, &TFormMain::SetWinStatus});
    runLater(this, {this, &TFormMain::GetGroupCont}); // a damaged file is reported over the window, not before it
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    runCommand({this, &TFormMain::GetWinStatus});
    QWidget::closeEvent(event);
}

QToolBar* TFormMain::makeToolBar()
{
    QToolBar* bar = ui::toolBar(
        this, "ToolBarFile",
        {
            {"BtnPrev", "向前[&P]", [this] { step(-1); }, "go-previous", "Alt+P", "前一幅照片"},
            {"BtnNext", "向后[&N]", [this] { step(+1); }, "go-next", "Alt+N", "后一幅照片"},
            {"BtnFit", "窗口大小", [this] { ShowImg(Size::Fitted); }, "zoom-fit-best", {}, "以当前窗口大小显示图像"},
            {"BtnAct", "实际大小", [this] { ShowImg(Size::Actual); }, "zoom-original", {}, "按图像的实际大小显示"},
            {"BtnSaveTo", "复制[&S]", {this, &TFormMain::BtnSaveToClick}, "document-save-as", "Alt+S", "复制图像到..."},
            {"BtnExit", "退出[&X]", [this] { close(); }, "application-exit", "Alt+X"},
        },
        Qt::ToolButtonTextUnderIcon);
    BtnPrev = ui::findAction(this, "BtnPrev");
    BtnNext = ui::findAction(this, "BtnNext");
    BtnFit = ui::findAction(this, "BtnFit");
    BtnAct = ui::findAction(this, "BtnAct");
    return bar;
}

void TFormMain::layOut()
{
    QFont face("宋体");
    face.setPixelSize(14);
    setFont(face);

    GroupView->setOpenLinks(false);
    GroupView->setFrameShape(QFrame::NoFrame);
    GroupView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GroupView->document()->setDocumentMargin(10);
    ImgView->setMouseTool(ImageView::MouseTool::ZoomAndScroll);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->document()->setDocumentMargin(5);

    plImg = ui::panel("plImg", ImgView);
    plMImg = ui::panel("plMImg", imgMView);
    QWidget* plLeft = ui::panel("plLeft", ui::column({ui::label("Label1", "照片分组信息："), GroupView}));
    QWidget* plToolBar = ui::panel(
        "plToolBar", ui::row({makeToolBar(), ui::label("Label2", "图像数："), lbNum, ui::stretch(), cbThumb}));

    Splitter2 = ui::splitter(Qt::Vertical, {ui::grow(ui::column({plImg, plMImg})), ui::panel("plRightBot", Memo1)});
    Splitter2->setObjectName("Splitter2");
    Splitter1 = ui::splitter(Qt::Horizontal, {plLeft, ui::grow(ui::column({plToolBar, ui::grow(Splitter2)}))});
    Splitter1->setObjectName("Splitter1");
    setLayout(ui::column({Splitter1}));
    plMImg->hide();
}

void TFormMain::SetWinStatus()
{
    const IniFile settings(settingsFile);
    const auto read = [&](const QString& key, int fallback) { return settings.readInt(layoutSection, key, fallback); };
    move(read("Left", 0), read("Top", 0));
    resize(read("Width", 900), read("Height", 600));
    // The other pane of each splitter grows into what is left.
    Splitter1->setSizes({read("LeftPanelW", 240), 1});
    Splitter2->setSizes({1, read("BotPanelH", 148)});
}

void TFormMain::GetWinStatus() const
{
    const std::pair<QString, int> values[] = {{"Top", y()},
                                              {"Left", x()},
                                              {"Width", width()},
                                              {"Height", height()},
                                              {"LeftPanelW", Splitter1->sizes().first()},
                                              {"BotPanelH", Splitter2->sizes().last()}};
    IniFile settings(settingsFile);
    for (const auto& [key, value] : values)
        settings.write(layoutSection, key, value);
}

void TFormMain::GetGroupCont()
{
    QList<GroupEntry> groups;
    for (const QString& id : album_.groups()) {
        groups << GroupEntry{.id = id, .photos = album_.photosOf(id).size()};
        runCommand([&] { groups.last().text = album_.text(id); }); // one unreadable title leaves the others
    }
    GroupView->setHtml(groupListHtml(groups));
    if (!groups.isEmpty())
        chooseGroup(groups.first().id);
    if (album_.isLink())
        prompts::warning("相册的 PhotoData 是链接，相册浏览程序不跟随链接，没有读取其中的文件。");
    if (!album_.passedOver().isEmpty())
        prompts::warning("相册的 PhotoData 中有以下项不是其中的普通文件，没有读取：\n"
                         + album_.passedOver().join('\n'));
}

void TFormMain::chooseGroup(const QString& group)
{
    FPhotoList = album_.photosOf(group);
    if (FPhotoList.isEmpty())
        return;
    FCurIndex = 0;
    BtnPrev->setEnabled(false);
    BtnNext->setEnabled(true);
    if (cbThumb->isChecked())
        ShowThumbNail();
    else
        ShowImg(Size::Fitted);
}

void TFormMain::step(int distance)
{
    if (FCurIndex + distance < 0 || FCurIndex + distance >= FPhotoList.size())
        return;
    FCurIndex += distance;
    SetBtnStatus();
    if (cbThumb->isChecked()) {
        imgMView->selectTag(FCurIndex);
        showText();
    } else {
        ShowImg(Size::Fitted);
    }
}

void TFormMain::cbThumbClick()
{
    const bool thumbnails = cbThumb->isChecked();
    plImg->setVisible(!thumbnails);
    plMImg->setVisible(thumbnails);
    BtnFit->setEnabled(!thumbnails);
    BtnAct->setEnabled(!thumbnails);
    if (thumbnails) {
        ShowThumbNail();
    } else {
        SetBtnStatus();
        ShowImg(Size::Fitted);
    }
}

void TFormMain::imgMViewImageSelect(int photo)
{
    if (photo >= FPhotoList.size())
        return;
    FCurIndex = photo;
    SetBtnStatus();
    showText();
}

void TFormMain::BtnSaveToClick()
{
    if (FPhotoList.isEmpty())
        return;
    const QString source = album_.fullImage(currentPhoto());
    if (source.isEmpty())
        throw Error("相册中没有这幅照片的图像文件。");
    const auto target = askForCopyTarget(album_.copyName(currentPhoto()));
    if (!target)
        return;

    const BusyCursor busy;
    if (sameName(extensionOf(target->path), extensionOf(source))) {
        AlbumFile(source).copyTo(target->path);
    } else {
        const bool isShown = !cbThumb->isChecked() && !ImgView->isEmpty();
        imaging::writeImage(isShown ? ImgView->image() : readAlbumImage(source), target->path, target->options);
    }
}

void TFormMain::ShowImg(Size size)
{
    if (FPhotoList.isEmpty())
        return;
    // Whatever fails below, nothing of the previous photo stays to pass for this one.
    ImgView->clear();
    lbNum->setText(QString("%1/%2").arg(FCurIndex + 1).arg(FPhotoList.size()));
    runCommand({this, &TFormMain::showText});

    const QString path = size == Size::Fitted ? album_.displayImage(currentPhoto()) : album_.fullImage(currentPhoto());
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    ImgView->setImage(readAlbumImage(path));
    if (size == Size::Fitted)
        ImgView->fit();
    else
        ImgView->showActualSize();
}

void TFormMain::ShowThumbNail()
{
    imgMView->clear();
    if (FPhotoList.isEmpty())
        return;
    runCommand({this, &TFormMain::showText});

    QStringList passedOver;
    {
        const BusyCursor busy;
        for (int photo = 0; photo < FPhotoList.size(); ++photo) {
            const QString path = album_.displayImage(FPhotoList[photo]);
            if (path.isEmpty())
                continue;
            QImage thumbnail;
            try {
                thumbnail = readAlbumImage(path, {.reducedFor = ThumbnailView::imageBox}).pixels;
            } catch (const Error& failure) { // an empty frame, and one word for all such images
                passedOver << QFileInfo(path).fileName() + "：" + messageOf(failure);
            }
            imgMView->append({.image = thumbnail, .tag = photo});
        }
        imgMView->selectTag(FCurIndex);
    }
    if (!passedOver.isEmpty())
        prompts::warning("以下图像没有读取，它们的缩略图是空的：\n" + passedOver.join('\n'));
}

void TFormMain::showText()
{
    Memo1->clear();
    Memo1->setPlainText(album_.text(currentPhoto()).join('\n'));
}

void TFormMain::SetBtnStatus()
{
    BtnPrev->setEnabled(FCurIndex > 0);
    BtnNext->setEnabled(FCurIndex != FPhotoList.size() - 1);
}

} // namespace orvane::viewer
