#include "client/archive/image_editor/black_white_dialog.h"
#include "client/archive/image_editor/editor_rules.h"
#include "client/archive/image_editor/image_editor_window.h"
#include "client/archive/image_editor/resize_dialog.h"
#include "client/archive/image_editor/rotate_dialog.h"
#include "client/core/common/globals.h"
#include "platform/base/files.h"
#include "platform/base/ini_file.h"
#include "platform/imaging/exif_params.h"
#include "platform/imaging/reading.h"
#include "platform/widgets/images/image_view.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/photos.h"
#include "tests/support/test_relay.h"

#include <QBuffer>
#include <QStatusBar>

#include <QMenu>

namespace orvane::test {
namespace {

using namespace testing;
using client::TfImgMain;
using imaging::FileType;

constexpr int orientationTag = 0x0112;
constexpr int makeTag = 0x010F;

TEST(EditorRules, TurnTheRotationAngleByQuarters)
{
    struct Case {
        int angle;
        bool clockwise;
        int turned;
    };
    for (const auto [angle, clockwise, turned] : {Case{0, true, -90}, Case{-90, true, -180}, Case{270, false, 0},
                                                  Case{0, false, 90}, Case{-270, true, 0}, Case{-300, false, -210}})
        EXPECT_EQ(client::quarterTurned(angle, clockwise), turned) << angle << (clockwise ? " clockwise" : "");
}

TEST(EditorRules, KeepTheProportionsRoundingHalvesToEven)
{
    struct Case {
        int typed;
        QSize current;
        Qt::Orientation side;
        int other;
    };
    for (const auto [typed, current, side, other] : {
             Case{800, {1600, 1200}, Qt::Horizontal, 600},
             Case{601, {1600, 1200}, Qt::Vertical, 801}, // 801.33
             Case{3, {4, 2}, Qt::Horizontal, 2},         // 1.5
             Case{5, {4, 2}, Qt::Horizontal, 2},         // 2.5
             Case{7, {4, 2}, Qt::Horizontal, 4},         // 3.5
             Case{1, {2, 4}, Qt::Vertical, 0},           // 0.5
             Case{100, {0, 50}, Qt::Horizontal, 0},
         })
        EXPECT_EQ(client::lockedSide(typed, current, side), other)
            << typed << " on " << current.width() << "x" << current.height();
}

TEST(EditorRules, ReadTheZoomBox)
{
    EXPECT_EQ(client::zoomOfText("Fit"), std::nullopt);
    const std::pair<QString, double> cases[] = {{"abc", 10},  {"", 10},     {"33.37", 33.3}, {"2.3", 2.3},
                                                {"100", 100}, {" 50 ", 50}, {"1600", 1600}};
    for (const auto& [text, zoom] : cases)
        EXPECT_DOUBLE_EQ(client::zoomOfText(text).value_or(-1), zoom) << text.toStdString();
    EXPECT_EQ(client::zoomText(33.3), "33.3");
    EXPECT_EQ(client::zoomText(100), "100.0");
    EXPECT_EQ(client::zoomText(6.25), "6.3");
}

TEST(EditorRules, AskAboutALargeRedEyeArea)
{
    EXPECT_TRUE(client::redEyeAreaIsLarge(QRect(QPoint(10, 10), QPoint(111, 20))));
    EXPECT_FALSE(client::redEyeAreaIsLarge(QRect(QPoint(10, 10), QPoint(110, 110))));
    EXPECT_TRUE(client::redEyeAreaIsLarge(QRect(QPoint(10, 10), QPoint(20, 111))));
    EXPECT_EQ(client::thresholdOfText("77"), 77);
    EXPECT_EQ(client::thresholdOfText("七十"), 0);
}

TEST(EditorRules, KeepTheLastTenSteps)
{
    client::UndoList undo;
    EXPECT_FALSE(undo.canUndo());
    for (int width = 1; width <= 12; ++width)
        undo.save(makePhoto({.size = {width, 1}}));
    EXPECT_EQ(undo.count(), 10);
    QList<int> widths;
    while (undo.canUndo())
        widths << undo.undo().width();
    EXPECT_THAT(widths, ElementsAre(12, 11, 10, 9, 8, 7, 6, 5, 4, 3));
}

TEST(EditorDialogs, RotationTurnsThePreviewByQuarters)
{
    ScriptedUser user;
    client::TfRotate dialog(makePhoto({.size = {64, 48}}));
    show(dialog);
    const auto& preview = find<ImageView>(dialog, "ImageEnView1");
    EXPECT_GT(preview.image().width(), preview.image().height());

    click(dialog, "Button3");
    EXPECT_EQ(dialog.angle(), -90);
    EXPECT_LT(preview.image().width(), preview.image().height());
    click(dialog, "Button3");
    EXPECT_EQ(textOf(dialog, "Edit1"), "-180");
    type(dialog, "Edit1", "270");
    click(dialog, "Button4");
    EXPECT_EQ(dialog.angle(), 0);
    EXPECT_EQ(dialog.antialiasing(), imaging::Antialiasing::Off);
}

TEST(EditorDialogs, ResizingKeepsTheProportionsOnlyWhileLocked)
{
    ScriptedUser user;
    client::TfResize dialog({1600, 1200});
    show(dialog);
    EXPECT_EQ(textOf(dialog, "ComboBox1"), "None");
    type(dialog, "Edit1", "800");
    EXPECT_EQ(dialog.chosenSize(), QSize(800, 600));
    type(dialog, "Edit2", "300");
    EXPECT_EQ(dialog.chosenSize(), QSize(400, 300));

    click(dialog, "CheckBox1");
    type(dialog, "Edit1", "1000");
    choose(dialog, "ComboBox1", "Lanczos3");
    EXPECT_EQ(dialog.chosenSize(), QSize(1000, 300));
    EXPECT_EQ(dialog.filter(), imaging::Filter::Lanczos3);
}

TEST(EditorDialogs, BlackAndWhiteOffersTheThresholdOnlyWhereItCounts)
{
    ScriptedUser user;
    client::TfConvBW dialog;
    show(dialog);
    const imaging::Image steps = makePhoto({.size = {4, 1}, .colour = QColor(100, 100, 100)});

    type(dialog, "Edit1", "120");
    EXPECT_EQ(dialog.converted(steps).pixels.pixelColor(0, 0), Qt::black);
    type(dialog, "Edit1", "kein");
    EXPECT_EQ(dialog.converted(steps).pixels.pixelColor(0, 0), Qt::white); // a threshold of 0

    click(dialog, "SpeedButton1");
    EXPECT_FALSE(isAvailable(dialog, "Edit1"));
    click(dialog, "rdDither");
    EXPECT_FALSE(isAvailable(dialog, "GroupBox1"));
    click(dialog, "rdThreshold");
    EXPECT_TRUE(isAvailable(dialog, "SpeedButton1"));
}

void enterInto(QWidget& control)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&control, &enter);
}

class ImageEditor : public ClientTest {
protected:
    /// A listed record with one stored photograph, which is current.
    QString recordWithPhoto(const QByteArray& photo, const QString& extension = "jpg", const QString& address = {})
    {
        record = addRecord({{"QueryNo", "01-00001"}});
        const QString stored = addAttachment(record, photo, extension, {{"PicSize", "64*48"}});
        address.isEmpty() ? logIn() : logIn(address);
        listAllRecords();
        return stored;
    }

    /// Opens the editor as the edit command does, and runs `work` in it before it is closed.
    void inEditor(const std::function<void(TfImgMain&)>& work, const QString& command = "BtnImgEdit")
    {
        bool ran = false;
        user.onDialog<TfImgMain>("fImgMain", [&](TfImgMain& editor) {
            ran = true;
            work(editor);
            if (editor.isVisible())
                click(editor, "ExitBtn");
            EXPECT_FALSE(editor.isVisible());
        });
        click(main(), command);
        EXPECT_TRUE(ran);
    }

    RowPacket row() { return server.select(Sql("select * from DocAttrib where DocID=? order by ID", record)); }
    QString storedName() { return row().value(0, u"PhotoFile").toString(); }
    imaging::Image storedImage() { return imaging::readImage(server.storedPath(storedName())); }

    qint64 record = 0;
};

TEST_F(ImageEditor, OffersThePasteIntoARectangleWithoutAnAction)
{
    recordWithPhoto(photoBytes(imaging::FileType::Jpeg, {.size = {64, 48}}));
    inEditor([](TfImgMain& editor) {
        const auto* menu = editor.findChild<QMenu*>("PopupMenu1");
        ASSERT_NE(menu, nullptr);
        QStringList entries;
        for (const QAction* entry : menu->actions())
            entries << entry->text();
        EXPECT_EQ(entries.last(), "粘贴到一矩形区域[&A]");
        EXPECT_FALSE(menu->actions().last()->isEnabled());
    });
}

TEST_F(ImageEditor, StoresAnEditThatTheServerGivesBack)
{
    ExifTags tags = cameraExif();
    tags.insert("Exif.Image.Orientation", "6");
    const Photo photo{.exif = tags};
    const QString stored = recordWithPhoto(photoBytes(FileType::Jpeg, photo));

    inEditor([&](TfImgMain& editor) {
        EXPECT_EQ(editor.windowTitle(), "01-00001");
        EXPECT_FALSE(isAvailable(editor, "UndoBtn"));
        click(editor, "BtnRotateLeft");
        click(editor, "Horizontalflip1");
        EXPECT_TRUE(editor.isModified());
        click(editor, "UndoBtn"); // the flip is taken back
        EXPECT_EQ(editor.view().image().size(), QSize(48, 64));
        user.answerFile(scratchPath("副本.png"));
        click(editor, "FileSaveAsItem");
        click(editor, "SaveBtn"); // as it was stored, not as it was copied
        EXPECT_FALSE(editor.isModified());
    });
    EXPECT_EQ(imaging::readImage(scratchPath("副本.png")).fileType, FileType::Png);

    EXPECT_EQ(storedName(), stored);
    EXPECT_EQ(row().value(0, u"PicSize"), "48*64");
    EXPECT_EQ(row().value(0, u"FileSize").toLongLong(), QFileInfo(server.storedPath(stored)).size());
    const imaging::Image saved = storedImage();
    EXPECT_EQ(saved.size(), QSize(48, 64));
    // The top left corner went to the bottom left.
    EXPECT_THAT(saved.pixels.pixelColor(0, 63), IsNearColour(makePhoto(photo).pixels.pixelColor(0, 0)));
    const imaging::ExifParams exif(saved.exif);
    EXPECT_EQ(exif.text(makeTag), "Acme");
    EXPECT_EQ(exif.number(orientationTag), 1);
    EXPECT_EQ(server.storedFiles(), QStringList{stored}); // no upload is left over

    inEditor([](TfImgMain& editor) { EXPECT_EQ(editor.view().image().size(), QSize(48, 64)); });
}

TEST_F(ImageEditor, LeavesTheStoredFileAsItWasWhenTheLinkIsCut)
{
    TestRelay relay(server.port());
    const QString stored = recordWithPhoto(photoBytes(FileType::Jpeg, {.size = {1600, 1200}}), "jpg", relay.address());
    const QByteArray before = readFile(server.storedPath(stored));

    inEditor([&](TfImgMain& editor) {
        click(editor, "Negative1");
        relay.stayDownAfterCut();
        relay.cutAfterUpload(20'000);
        user.answer(Answer::Yes);
        click(editor, "ExitBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre("图像已修改，是否保存图像？", HasText("中断")));
        EXPECT_TRUE(editor.isVisible()); // the failed save keeps the edit
        EXPECT_TRUE(editor.isModified());

        relay.stayDownAfterCut(false);
        user.answer(Answer::No);
    });

    EXPECT_EQ(readFile(server.storedPath(stored)), before);
    EXPECT_EQ(storedName(), stored);
    EXPECT_EQ(row().value(0, u"PicSize"), "64*48");
}

TEST_F(ImageEditor, StoresAScanInTheRowAfterAsking)
{
    useTestScanner("br_x 50.8\nbr_y 25.4");
    const QString stored = recordWithPhoto(photoBytes(FileType::Jpeg, {.exif = cameraExif()}));

    QSize scanned;
    user.answer(Answer::Yes); // to replace the row's file
    inEditor(
        [&](TfImgMain& editor) {
            EXPECT_FALSE(editor.isModified());
            scanned = editor.view().image().size();
        },
        "BtnImgCap");

    EXPECT_NEAR(scanned.width(), 600, 8); // two inches by one at 300 dots an inch
    EXPECT_NEAR(scanned.height(), 300, 8);
    EXPECT_EQ(row().rows.size(), 1);
    EXPECT_EQ(row().value(0, u"PicSize"), QString("%1*%2").arg(scanned.width()).arg(scanned.height()));
    const imaging::Image scan = storedImage();
    EXPECT_EQ(scan.size(), scanned);
    EXPECT_FALSE(imaging::ExifParams(scan.exif).text(makeTag)); // nothing of the photograph that it replaced
    EXPECT_EQ(server.storedFiles(), QStringList{storedName()});
}

TEST_F(ImageEditor, StoresAScanAsTheFirstFileOfARecord)
{
    useTestScanner("br_x 25.4\nbr_y 25.4");
    record = addRecord();
    logIn();
    listAllRecords();

    inEditor([](TfImgMain&) {}, "BtnImgCap");

    ASSERT_EQ(row().rows.size(), 1);
    EXPECT_EQ(row().value(0, u"IsDefault"), true);
    EXPECT_EQ(row().value(0, u"FileFormat"), "jpg");
    EXPECT_EQ(server.storedFiles(), QStringList{storedName()});
    EXPECT_NEAR(storedImage().width(), 300, 8);
}

TEST_F(ImageEditor, ScansWithTheScannerChosen)
{
    useTestScanner("br_x 25.4\nbr_y 25.4");
    recordWithPhoto(photoBytes());

    inEditor([&](TfImgMain& editor) {
        user.onDialog("FormSelectScanner", [](QWidget& dialog) {
            EXPECT_THAT(itemsOf(dialog, "lbScanners"), ElementsAre(HasText("(test:0)"), HasText("(test:1)")));
            choose(dialog, "lbScanners", itemsOf(dialog, "lbScanners").value(1));
            click(dialog, "BtnOK");
        });
        click(editor, "Selectscanner1");
        EXPECT_EQ(IniFile().readString("Scanner", "Device"), "test:1");

        user.answer(Answer::No); // not over the row's file
        click(editor, "Acquire1");
        EXPECT_FALSE(editor.isModified());
        EXPECT_EQ(editor.view().image().size(), QSize(64, 48));

        user.answer(Answer::Yes);
        click(editor, "Acquire1");
        EXPECT_FALSE(editor.isModified());
        EXPECT_NEAR(editor.view().image().width(), 300, 8);
    });

    EXPECT_NEAR(storedImage().width(), 300, 8);
}

TEST_F(ImageEditor, StoresNothingOfAScanThatIsCancelled)
{
    useTestScanner("read-limit true\nread-limit-size 256\nread-delay true\nread-delay-duration 2000");
    const QString stored = recordWithPhoto(photoBytes());
    const QByteArray before = readFile(server.storedPath(stored));

    inEditor([&](TfImgMain& editor) {
        cancelWhen([] { return true; });
        user.answer(Answer::Yes);
        click(editor, "Acquire1");
        EXPECT_FALSE(editor.isModified());
        EXPECT_EQ(editor.view().image().size(), QSize(64, 48));
    });

    EXPECT_EQ(readFile(server.storedPath(stored)), before);
    EXPECT_EQ(server.storedFiles(), QStringList{stored});
}

TEST_F(ImageEditor, StoresNothingWhenThereIsNoScanner)
{
    useNoScanner();
    const QString stored = recordWithPhoto(photoBytes());
    const QByteArray before = readFile(server.storedPath(stored));

    user.answer(Answer::Yes);
    inEditor(
        [&](TfImgMain& editor) {
            EXPECT_THAT(user.takeShown(), ElementsAre(client::MsgStrs::overwriteFile, HasText("没有找到扫描仪")));
            EXPECT_FALSE(editor.isModified());
            EXPECT_EQ(editor.view().image().size(), QSize(64, 48)); // the row's image is still there
        },
        "BtnImgCap");

    EXPECT_EQ(readFile(server.storedPath(stored)), before);
}

TEST_F(ImageEditor, LeavesNoRowBehindACaptureThatStoredNothing)
{
    useNoScanner();
    record = addRecord();
    logIn();
    listAllRecords();

    inEditor([&](TfImgMain&) { EXPECT_THAT(user.takeShown(), ElementsAre(HasText("没有找到扫描仪"))); }, "BtnImgCap");

    EXPECT_FALSE(dm().ClientDS2.hasChanges());
    dm().SaveAllData();
    EXPECT_EQ(server.count("DocAttrib", equals("DocID", record)), 0);
}

TEST_F(ImageEditor, LoadsALocalFileIntoARowWithoutOne)
{
    record = addRecord();
    server.insert("DocAttrib", {{"DocID", record}, {"Property", client::ArchiveCopy}, {"IsDefault", true}});
    logIn();
    listAllRecords();
    const QString damaged = scratchPath("坏.png");
    replaceFile(damaged, photoBytes(FileType::Png).left(100));

    inEditor([&](TfImgMain& editor) {
        EXPECT_FALSE(isAvailable(editor, "SaveBtn")); // an empty view is never saved
        user.answerFile(writePhoto(scratchPath("本地.png"), {.size = {30, 20}}));
        click(editor, "LoadImgFileItem");
        user.answerFile(damaged);
        click(editor, "LoadImgFileItem"); // leaves the image as it was
        EXPECT_THAT(user.takeShown(), ElementsAre(HasText("无法读取图像")));
        EXPECT_EQ(editor.view().image().size(), QSize(30, 20));
        click(editor, "SaveBtn");
    });

    EXPECT_THAT(storedName(), HasText(".png"));
    EXPECT_EQ(row().value(0, u"FileFormat"), "png");
    EXPECT_EQ(storedImage().size(), QSize(30, 20));
}

TEST_F(ImageEditor, SavesAFormatThatCannotBeWrittenAsJpeg)
{
    QByteArray icon;
    QBuffer buffer(&icon);
    buffer.open(QIODevice::WriteOnly);
    makePhoto({.size = {32, 32}}).pixels.save(&buffer, "ICO");
    const QString stored = recordWithPhoto(icon, "ico");

    inEditor([](TfImgMain& editor) {
        click(editor, "Grayscale1");
        click(editor, "SaveBtn");
    });

    EXPECT_EQ(storedName(), stored.chopped(4) + ".jpg");
    EXPECT_EQ(row().value(0, u"FileFormat"), "jpg");
    EXPECT_EQ(imaging::inspectImage(readFile(server.storedPath(storedName()))).fileType, FileType::Jpeg);
    EXPECT_EQ(server.storedFiles(), QStringList{storedName()});
}

TEST_F(ImageEditor, StaysOnItsRowWhenTheSaveQuestionIsCancelled)
{
    recordWithPhoto(photoBytes());
    addAttachment(record, photoBytes(FileType::Png, {.size = {20, 10}}), "png");
    main().records().DoSQL(Sql()); // the second row is listed too
    settle();

    inEditor([&](TfImgMain& editor) {
        click(editor, "Verticalflip1");
        user.answer(Answer::Cancel);
        click(editor, "BtnNext");
        EXPECT_EQ(editor.view().image().size(), QSize(64, 48));
        EXPECT_TRUE(editor.isModified());

        user.answer(Answer::Cancel);
        click(editor, "ExitBtn");
        EXPECT_TRUE(editor.isVisible());

        user.answer(Answer::No);
        click(editor, "BtnNext");
        EXPECT_EQ(editor.view().image().size(), QSize(20, 10));
        EXPECT_FALSE(editor.isModified());
        EXPECT_FALSE(isAvailable(editor, "UndoBtn"));
    });
}

TEST_F(ImageEditor, PreviewsColoursAndEffectsBeforeApplyingThem)
{
    recordWithPhoto(photoBytes(FileType::Png, {.colour = QColor(100, 100, 100)}), "png");

    inEditor([&](TfImgMain& editor) {
        user.onDialog("fColourPreviews", [](QWidget& dialog) {
            choose(dialog, "lbAdjustments", "亮度/对比度");
            type(dialog, "edBrightness", "40");
            EXPECT_EQ(find<ImageView>(dialog, "ImageBefore").image().pixels.pixelColor(5, 5), QColor(100, 100, 100));
            EXPECT_EQ(find<ImageView>(dialog, "ImageAfter").image().pixels.pixelColor(5, 5), QColor(202, 202, 202));
            click(dialog, "BtnOK");
        });
        click(editor, "SpeedButton4");
        EXPECT_EQ(editor.view().image().pixels.pixelColor(5, 5), QColor(202, 202, 202));

        user.onDialog("fEffectPreviews", [](QWidget& dialog) {
            choose(dialog, "lbAdjustments", "边缘");
            EXPECT_EQ(find<ImageView>(dialog, "ImageAfter").image().pixels.pixelColor(5, 5), Qt::black);
            click(dialog, "BtnCancel");
        });
        click(editor, "Effects1");
        EXPECT_EQ(editor.view().image().pixels.pixelColor(5, 5), QColor(202, 202, 202));

        click(editor, "UndoBtn");
        EXPECT_EQ(editor.view().image().pixels.pixelColor(5, 5), QColor(100, 100, 100));
        user.answer(Answer::No);
    });
}

TEST_F(ImageEditor, RemovesRedEyesFromTheSelectionAndZoomsAsTyped)
{
    recordWithPhoto(photoBytes(FileType::Png, {.size = {300, 200}, .colour = QColor(200, 40, 60)}), "png");

    inEditor([&](TfImgMain& editor) {
        click(editor, "BtnRemoveRedEyes");
        EXPECT_THAT(user.takeShown(), ElementsAre(client::MsgStrs2::selectRedEye));

        editor.view().setSelection(QRect(QPoint(10, 10), QPoint(111, 20)));
        user.answer(Answer::No);
        click(editor, "BtnRemoveRedEyes");
        EXPECT_THAT(user.takeShown(), ElementsAre(client::MsgStrs2::confirmRedEye));
        EXPECT_FALSE(editor.isModified());

        editor.view().setSelection(QRect(QPoint(10, 10), QPoint(110, 20)));
        click(editor, "BtnRemoveRedEyes");
        EXPECT_EQ(editor.view().image().pixels.pixelColor(50, 15), QColor(50, 45, 55));
        EXPECT_EQ(editor.view().image().pixels.pixelColor(5, 5), QColor(200, 40, 60));

        click(editor, "CopyBtn");
        click(editor, "Crop1");
        EXPECT_EQ(editor.view().image().size(), QSize(101, 11));
        EXPECT_FALSE(editor.view().hasSelection());
        click(editor, "UndoBtn");
        click(editor, "PasteBtn"); // what was copied
        EXPECT_EQ(editor.view().image().size(), QSize(101, 11));
        EXPECT_EQ(editor.view().image().pixels.pixelColor(40, 5), QColor(50, 45, 55));

        // The mouse tools: none down leaves the last one.
        click(editor, "SpeedButton7");
        EXPECT_EQ(editor.view().mouseTool(), ImageView::MouseTool::ZoomAndScroll);
        EXPECT_EQ(editor.view().contextMenuPolicy(), Qt::PreventContextMenu);
        click(editor, "SpeedButton7");
        EXPECT_EQ(editor.view().mouseTool(), ImageView::MouseTool::ZoomAndScroll);
        click(editor, "SpeedButton6");
        EXPECT_EQ(editor.view().mouseTool(), ImageView::MouseTool::Scroll);
        EXPECT_EQ(editor.view().contextMenuPolicy(), Qt::CustomContextMenu);

        type(editor, "ComboBox1", "abc");
        EXPECT_DOUBLE_EQ(editor.view().zoom(), 10);
        type(editor, "ComboBox1", "33.37");
        EXPECT_DOUBLE_EQ(editor.view().zoom(), 33.3);
        user.answer(Answer::No);
    });
}

TEST_F(ImageEditor, OffersAUserWithoutRightsOnlyToLookAndToSaveACopy)
{
    addAttachment(record = addRecord(), photoBytes());
    logInAs({});
    listAllRecords();

    inEditor([&](TfImgMain& editor) {
        for (const char* name : {"SaveBtn", "FileSaveItem", "Acquire1", "LoadImgFileItem", "CutBtn", "PasteItem",
                                 "BtnRotateLeft", "Rotate1", "BtnCrop", "BtnRemoveRedEyes", "Effects1", "SpeedButton4",
                                 "Negative1", "Resize1", "Print1", "SpeedButton12"})
            EXPECT_FALSE(isAvailable(editor, name)) << name;
        for (const char* name : {"FileSaveAsItem", "SpeedButton5", "SpeedButton7", "ComboBox1", "Selectscanner1"})
            EXPECT_TRUE(isAvailable(editor, name)) << name;

        // The editor's hints are its own.
        enterInto(find<QWidget>(editor, "FileOpenBtn"));
        EXPECT_EQ(find<QStatusBar>(editor, "StatusBar").currentMessage(), "重新读入原图像");
        EXPECT_EQ(textOf(main(), "LabelHint"), "");
    });
    enterInto(find<QWidget>(main(), "BtnImgEdit"));
    EXPECT_EQ(textOf(main(), "LabelHint"), "编辑图像");

    exitClient();
    logInAs({.loginName = "printer", .flags = {"bPrnImg"}});
    listAllRecords();
    inEditor([this](TfImgMain& editor) {
        EXPECT_FALSE(isAvailable(editor, "SaveBtn"));
        bool previewed = false;
        user.onDialog("PrinterPreview", [&](QWidget& preview) {
            previewed = preview.windowTitle().endsWith(editor.windowTitle());
            click(preview, "BtnClose");
        });
        click(editor, "SpeedButton12");
        EXPECT_TRUE(previewed);
    });
}

} // namespace
} // namespace orvane::test
