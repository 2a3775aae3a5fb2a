// Every command of the main window, chosen by an administrator in a small archive: the window that it opens is
// looked at and closed again, and a command that opens none shows its message or does its work.
// ORVANE_GRAB_DIR=folder keeps a picture of each window.
#include "client/core/common/globals.h"
#include "client/core/main_window/main_window.h"
#include "platform/base/files.h"
#include "platform/widgets/form.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/photos.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace orvane::test {
namespace {

using namespace testing;

enum class Opens {
    Dialog,   // a modal window of that name
    Window,   // a modeless window of that name
    Question, // a question that begins with that text, answered with No
    Message,  // a message that begins with that text
    Nothing,  // does its work, which `check` sees
};

using Check = std::function<void(client::TFormMain&)>;

struct Command {
    const char* item; // a main-menu item, a tool-bar button or a pop-up entry
    Opens opens;
    const char* shows = "";
    const char* node = "";       // the node of the tree that is chosen first
    const char* file = "";       // the file, or with a slash the folder, that the user names when asked for one
    const char* confirmed = "";  // the question that the command asks first, answered with Yes
    const char* whenClosed = ""; // the question that closing the window asks, answered with No
    const char* control = "";    // pressed in the window, and opens the modal window `inner`
    const char* inner = "";
    bool hidden = false; // offered to nobody until some other command shows it, but ready all the same
    Check check = {};

    Command in(const char* chosen) const { return with(&Command::node, chosen); }
    Command naming(const char* path) const { return with(&Command::file, path); }
    Command asking(const char* question) const { return with(&Command::confirmed, question); }
    Command closingAsks(const char* question) const { return with(&Command::whenClosed, question); }
    Command opening(const char* pressed, const char* window) const
    {
        return with(&Command::control, pressed).with(&Command::inner, window);
    }
    std::string name() const { return *control ? std::string(item) + '_' + control : item; }
    Command unseen() const
    {
        Command changed = *this;
        changed.hidden = true;
        return changed;
    }
    Command then(Check checked) const
    {
        Command changed = *this;
        changed.check = std::move(checked);
        return changed;
    }

private:
    Command with(const char* Command::*field, const char* value) const
    {
        Command changed = *this;
        changed.*field = value;
        return changed;
    }
};

std::ostream& operator<<(std::ostream& out, const Command& command)
{
    return out << command.name();
}

/// The windows other than the main window that are on screen now.
QStringList windowsOnScreen(const QWidget& main)
{
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &main && window->isVisible() && !qobject_cast<const QMenu*>(window))
            names << window->objectName();
    }
    return names;
}

class Commands : public ClientTest, public WithParamInterface<Command> {
protected:
    Commands()
    {
        for (const char* word : {"春游", "西湖", "合影"})
            server.execute(Sql("insert into DocKeys(Name) values(?)", QString(word)));
        addVolume("P001", {{"DocmName", "二〇〇八年春季活动"}});
        addGroup("2008001", {{"GroupName", "春游"}});
        const qint64 record = addRecord({{"DocmNo", "P001"}, {"GroupNo", "2008001"}, {"GroupSerialNo", 1}});
        addAttachment(record, photoBytes(imaging::FileType::Jpeg, {.size = {640, 480}, .exif = cameraExif()}));
        QFile::link(builtAlbumViewer(), client::AppPath() + "/album-viewer"); // an album takes a copy
        useTestScanner();
        logIn();
        if (*GetParam().node)
            selectNode(GetParam().node);
        listAllRecords();
        selectRecords({0});
    }
};

constexpr const char* volumes = "照片卷";
constexpr const char* groups = "全部组";

Check exists(const QString& path)
{
    return [path](client::TFormMain&) { EXPECT_TRUE(QFileInfo::exists(scratchPath(path))) << path.toStdString(); };
}

Check records(int count)
{
    return [count](client::TFormMain& main) { EXPECT_EQ(main.records().rows().count(), count); };
}

Check selected(int count)
{
    return [count](client::TFormMain& main) { EXPECT_EQ(main.records().grid().selectedCount(), count); };
}

Check shown(const QString& control, bool visible)
{
    return
        [=](client::TFormMain& main) { EXPECT_EQ(find(main, control).isVisible(), visible) << control.toStdString(); };
}

const Command commands[] = {
    Command{"ItemNew", Opens::Window, "FormDocInpt"}.closingAsks("有记录被修改，是否保存？"),
    {"ItemEdit", Opens::Window, "FormDocInpt"},
    {"ItemDelete", Opens::Question, "确认删除"},
    Command{"ItemRefresh", Opens::Nothing}.then(records(1)),
    Command{"ItemSeleAll", Opens::Nothing}.then(selected(1)),
    Command{"ItemSeleRev", Opens::Nothing}.then(selected(0)),
    {"ItemReadBump", Opens::Dialog, "FormSeleDlg"},
    Command{"ItemEditBump", Opens::Dialog, "FormDocEditBump"}.asking("确认对所选的1项记录进行编辑？"),
    {"ItemPreviewBump", Opens::Question, "确认对所选的1项记录生成预览记录？"},
    {"ItemQuery", Opens::Window, "FormQryTitle"},
    {"ItemStatic", Opens::Dialog, "FormDocStatic"},
    {"ItemPrnAllTxtPrn", Opens::Dialog, "PrinterPreview"},
    {"ItemPrnAllImgPrn", Opens::Dialog, "FormPrnPhotoDoc"},
    {"ItemPrnAllThumbNailPrn", Opens::Dialog, "FormPrnPhotoDoc"},
    {"ItemPrnCurStdPrn", Opens::Dialog, "FormPrnPhotoDoc"},
    Command{"ItemPrnAllPhotoVolPrn", Opens::Question, "确认对所选的1项记录打印照片册？"}.unseen(),
    {"ItemSetListItem", Opens::Dialog, "FromQrySeleFields"},
    Command{"ItemWord", Opens::Message, "文档保存成功！"}.naming("记录.doc").then(exists("记录.doc")),
    Command{"ItemExcel", Opens::Message, "文档保存成功！"}.naming("记录.xls").then(exists("记录.xls")),
    Command{"ItemXML", Opens::Message, "文档保存成功！"}.naming("记录.xml").then(exists("记录.xml")),
    Command{"ItemSaveOutDoc", Opens::Nothing}.naming("输出/").then(exists("输出/01-00001.xml")),
    Command{"ItemAlbumDoc", Opens::Nothing}.naming("相册/").then(exists("相册/PhotoData")),
    {"ItemDocm", Opens::Dialog, "FormDocmNoInpt"},
    {"ItemGrp", Opens::Dialog, "FormGroupNoInpt"},
    Command{"ItemNewDocm", Opens::Window, "FormDocDocmInpt"}.in(volumes),
    Command{"ItemEditDocm", Opens::Window, "FormDocDocmInpt"}.in(volumes),
    Command{"ItemDeleteDocm", Opens::Question, "确认删案卷号为“P001”的记录？"}.in(volumes),
    Command{"ItemPrnDocm", Opens::Dialog, "FormPrnPhotoDoc"}.in(volumes),
    Command{"ItemRefreshDocm", Opens::Nothing}.in(volumes).then(
        [](client::TFormMain& main) { EXPECT_EQ(main.volumes().rows().count(), 1); }),
    Command{"ItemSetFldDocm", Opens::Dialog, "FromQrySeleFields"}.in(volumes),
    Command{"ItemQueryDocm", Opens::Window, "FormQryTitle"}.in(volumes),
    Command{"ItemNewGrp", Opens::Window, "FormDocGrpInpt"}.in(groups),
    Command{"ItemEditGrp", Opens::Window, "FormDocGrpInpt"}.in(groups),
    Command{"ItemDeleteGrp", Opens::Question, "确认删"}.in(groups),
    Command{"ItemOutGrp", Opens::Message, "文档保存成功！"}.in(groups).naming("组.doc").then(exists("组.doc")),
    Command{"ItemRefreshGrp", Opens::Nothing}.in(groups).then(
        [](client::TFormMain& main) { EXPECT_EQ(main.groups().rows().count(), 1); }),
    Command{"ItemSetFldGrp", Opens::Dialog, "FromQrySeleFields"}.in(groups),
    Command{"ItemQueryGrp", Opens::Window, "FormQryTitle"}.in(groups),
    {"ItemUserPassword", Opens::Dialog, "FormChgPwd"},
    {"ItemUserOption", Opens::Dialog, "FormUserParam"},
    {"ItemStatusChgQry", Opens::Dialog, "FormDocStatusQry"},
    {"ItemSysUseQuery", Opens::Dialog, "FormUserSysRec"},
    {"ItemPhotoBookQry", Opens::Dialog, "FormPhotoBookQry"},
    Command{"ItemToolBar", Opens::Nothing}.then(shown("ToolBarFile", false)),
    Command{"ItemDocmToolBar", Opens::Nothing}.in(volumes).then(shown("ToolBarDocm", false)),
    Command{"ItemGrpToolBar", Opens::Nothing}.then(shown("ToolBarGrp", false)),
    Command{"ItemEditImg", Opens::Dialog, "FormEditImgTools"}.unseen(),
    Command{"ItemThumbNail", Opens::Nothing}.then(shown("imgMView", true)),
    {"ItemUserRight", Opens::Dialog, "FormUserRight"},
    {"ItemUserMana", Opens::Dialog, "FormUserManaNew"},
    {"ItemDownLoadQry", Opens::Dialog, "FormDownLoadQry"},
    {"ItemDownLoadAsk", Opens::Dialog, "FormDownLoadAsk"},
    {"ItemDocComeFrom", Opens::Dialog, "FormCode"},
    {"ItemDocSecret", Opens::Dialog, "FormCode"},
    {"ItemDocPeriod", Opens::Dialog, "FormCode"},
    {"ItemDocStatus", Opens::Dialog, "FormCode"},
    {"ItemDocKey", Opens::Dialog, "FormDocKey"},
    {"ItemDocCommFld", Opens::Dialog, "FormDocCommFld"},
    {"ItemPhotoBookFld", Opens::Dialog, "FormPhotoBookFld"},
    {"O1", Opens::Dialog, "FormCode"},
    {"S1", Opens::Dialog, "FormCode"},
    {"ItemPhotoClass", Opens::Dialog, "FormDocClass"},
    {"ItemPhotoFormat", Opens::Dialog, "FormCode"},
    {"ItemPhotoScanRate", Opens::Dialog, "FormCode"},
    {"ItemPhotoMediaType", Opens::Dialog, "FormCode"},
    {"ItemPhotoShrinkSet", Opens::Dialog, "FormPhotoInputImageSize"},
    {"ItemStaffDepartInfo", Opens::Dialog, "FormCode"},
    {"ItemSysPath", Opens::Dialog, "FormSysPath"},
    {"ItemSysPreParam", Opens::Dialog, "FormSysPreParam"},
    {"ItemSysHost", Opens::Dialog, "FormSysHost"},
    {"ItemHelpAbout", Opens::Dialog, "FormCopyRight"},
    Command{"C1", Opens::Nothing}.unseen(),
    Command{"ItemExit", Opens::Question, "确认退出"}.then(
        [](client::TFormMain& main) { EXPECT_TRUE(main.isVisible()); }),
    // The same commands from their buttons and pop-up entries, and the image pane's own.
    {"BtnQuery", Opens::Window, "FormQryTitle"},
    Command{"BtnPrnDocm", Opens::Dialog, "FormPrnPhotoDoc"}.in(volumes),
    {"ItemPrnCurStd", Opens::Dialog, "FormPrnPhotoDoc"},
    {"BtnImgEdit", Opens::Dialog, "fImgMain"},
    {"BtnImgCap", Opens::Question, "当前记录已存在文件。是否覆盖该文件？"},
    Command{"BtnFileSave", Opens::Nothing}.naming("副本.jpg").then(exists("副本.jpg")),
    {"BtnFileDele", Opens::Question, "确认删除"},
    // And the windows that those open in turn.
    Command{"ItemEdit", Opens::Window, "FormDocInpt"}.opening("BtnKey", "FormDocKey"),
    Command{"ItemSysPath", Opens::Dialog, "FormSysPath"}.opening("BtnSoundRead", "FormUserReadPath"),
    Command{"ItemPrnAllTxtPrn", Opens::Dialog, "PrinterPreview"}.opening("BtnPrinterSetup", "PrinterSetup"),
    Command{"ItemUserMana", Opens::Dialog, "FormUserManaNew"}.opening("BtnNewGrp", "FormStaffGrpEdit"),
    Command{"BtnImgEdit", Opens::Dialog, "fImgMain"}.opening("Resize1", "fResize"),
    Command{"BtnImgEdit", Opens::Dialog, "fImgMain"}.opening("Rotate1", "fRotate"),
    Command{"BtnImgEdit", Opens::Dialog, "fImgMain"}.opening("ConverttoBW1", "fConvBW"),
    Command{"BtnImgEdit", Opens::Dialog, "fImgMain"}.opening("ColorAdjust1", "fColourPreviews"),
    Command{"BtnImgEdit", Opens::Dialog, "fImgMain"}.opening("Effects1", "fEffectPreviews"),
    Command{"BtnImgEdit", Opens::Dialog, "fImgMain"}.opening("Selectscanner1", "FormSelectScanner"),
};

/// Presses the control of the window that opens the inner one, and closes that once it is looked at.
void openInner(ScriptedUser& user, const Command& command, QWidget& window)
{
    if (!*command.control)
        return;
    const QString name = QString::fromStdString(command.name());
    user.onDialog(command.inner, [name](QWidget& inner) {
        lookAt(inner, name);
        inner.close();
    });
    click(window, command.control);
}

TEST_P(Commands, OpenTheirWindowAndLeaveNoneOpen)
{
    const Command& command = GetParam();
    const QString shows = command.shows;
    if (*command.confirmed)
        user.answer(Answer::Yes);
    switch (command.opens) {
    case Opens::Dialog:
        user.onDialog(shows, [&](QWidget& dialog) {
            lookAt(dialog, command.item);
            openInner(user, command, dialog);
            dialog.close();
        });
        break;
    case Opens::Question: user.answer(Answer::No); break;
    default: break;
    }
    if (const QString file = command.file; file.endsWith('/'))
        user.answerFile(ensureFolder(scratchPath(file.chopped(1))));
    else if (!file.isEmpty())
        user.answerFile(scratchPath(file));
    if (*command.whenClosed)
        user.answer(Answer::No);

    if (command.hidden) {
        EXPECT_FALSE(isAvailable(main(), command.item));
        main().commands().action(command.item)->trigger();
        settle();
    } else {
        click(main(), command.item);
    }

    if (command.opens == Opens::Window) {
        QWidget* opened = findForm(shows);
        ASSERT_TRUE(opened && opened->isVisible()) << "no window " << shows.toStdString();
        lookAt(*opened, command.item);
        openInner(user, command, *opened);
        opened->close();
        settle();
    }
    QStringList shown = user.takeShown();
    if (*command.confirmed && !shown.isEmpty()) {
        EXPECT_EQ(shown.takeFirst(), command.confirmed);
    }
    if (*command.whenClosed && !shown.isEmpty()) {
        EXPECT_EQ(shown.takeLast(), command.whenClosed);
    }
    if (command.opens == Opens::Question || command.opens == Opens::Message)
        EXPECT_THAT(shown, ElementsAre(BeginsWith(shows)));
    else
        EXPECT_THAT(shown, IsEmpty());
    if (command.check)
        command.check(main());
    EXPECT_THAT(windowsOnScreen(main()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(OfTheMainWindow, Commands, ValuesIn(commands),
                         [](const TestParamInfo<Command>& info) { return info.param.name(); });

/// The items that run a command, and with `menus`, also those that open a menu.
void collectItems(const QList<QAction*>& entries, QSet<const QAction*>& items, bool menus = false)
{
    for (const QAction* entry : entries) {
        if (entry->menu())
            collectItems(entry->menu()->actions(), items, menus);
        if ((!entry->menu() || menus) && !entry->isSeparator())
            items << entry;
    }
}

class CommandTable : public ClientTest {};

TEST_F(CommandTable, HasEveryItemOfTheMainMenuAndEveryOtherWayToIt)
{
    logIn();
    QSet<QString> rows;
    for (const Command& command : commands)
        rows << command.item;
    QSet<const QAction*> items;
    collectItems(main().menuBar()->actions(), items);
    QSet<const QAction*> allItems;
    collectItems(main().menuBar()->actions(), allItems, true);
    for (const QAction* item : items)
        EXPECT_TRUE(rows.contains(item->objectName())) << "no row for " << item->objectName().toStdString();

    for (const char* bar : {"ToolBarFile", "ToolBarDocm", "ToolBarGrp"}) {
        for (const QToolButton* button : find(main(), bar).findChildren<QToolButton*>()) {
            if (!button->objectName().isEmpty()) {
                EXPECT_TRUE(allItems.contains(button->defaultAction())) << button->objectName().toStdString();
            }
        }
    }
    for (const char* name :
         {"PopupMenu1", "PopupMenuPrn", "PopupMenu2", "PopupMenuPhoto", "PopupMenuDocm", "PopupMenuGrp"}) {
        const auto& menu = find<QMenu>(main(), name);
        QSet<const QAction*> entries;
        collectItems(menu.actions(), entries);
        for (const QAction* entry : entries) {
            EXPECT_TRUE(items.contains(entry) || rows.contains(entry->objectName()))
                << name << ": " << entry->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace orvane::test
