#include "platform/widgets/check_list.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/menus.h"
#include "tests/platform/widgets/photo_rows.h"

#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest-spi.h>

using namespace testing;

namespace orvane::test {
namespace {

using Forms = WidgetTest;

class Entry : public Form {
public:
    explicit Entry(QWidget* parent = nullptr)
        : Form("Entry", "录入", {}, parent)
    {
        setLayout(ui::column(
            {ui::form({{"题名", new DataEdit("edTitle")}, {"备注", new DataMemo("memNote")}, {"日期", date}}),
             ui::buttonRow({okButton(), cancelButton()})}));
    }

    DataDateEdit* date = new DataDateEdit("dtTaken");
    std::function<bool()> mayClose = [] { return true; };
    int closings = 0;

private:
    bool FormCloseQuery() override { return mayClose(); }
    void FormClose() override { ++closings; }
};

TEST_F(Forms, AFailedCommandIsShownOnceAndAnAbortedOneIsSilent)
{
    auto* edit = ui::lineEdit("edit");
    onSignal(edit, &QLineEdit::textChanged, &form, [](const QString& text) { throw Error("拒绝" + text); });
    showControls({edit, ui::button("fails", "失败", [] { throw Error("磁盘已满"); }),
                  ui::toolBar(&form, "bar", {{"aborts", "放弃", [] { throw Abort(); }, "dialog-cancel"}})});

    click(form, "fails");
    click(form, "aborts");
    type(*edit, "甲");

    EXPECT_THAT(user.shown(), ElementsAre("磁盘已满", "拒绝甲"));
    EXPECT_FALSE(find<QAction>(form, "aborts").icon().pixmap(22).isNull());
}

TEST_F(Forms, RealPromptsHaveChineseButtonsAndShowMarkupAsText)
{
    prompts::setPresenter(nullptr);
    user.onDialog<QMessageBox>({}, [](QMessageBox& box) {
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_THAT(box.button(QMessageBox::Yes)->text(), HasText("是"));
        box.close();
    });
    EXPECT_FALSE(prompts::confirm("删除<img src=x>？"));

    user.onDialog<QMessageBox>({}, [](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    EXPECT_EQ(prompts::yesNoCancel("保存？"), Answer::No);
}

TEST_F(Forms, AMessageBelongsToTheWindowThatAsksAndIsCentredOnIt)
{
    prompts::setPresenter(nullptr);
    QTimer timer;
    timer.setSingleShot(true);
    onSignal(&timer, &QTimer::timeout, &form, [] { prompts::information("时间到"); });
    showControls({ui::button("BtnAsk", "问", [] { prompts::warning("问一下"); })});
    form.move(20, 10); // away from the middle of the screen
    settle();

    QList<QWidget*> owners;
    QList<QPoint> middles;
    const auto look = [&](QMessageBox& box) {
        owners << box.parentWidget();
        middles << box.frameGeometry().center();
        box.close();
    };
    user.onDialog<QMessageBox>({}, look);
    click(form, "BtnAsk");

    // Another window in front, as a progress window is, does not take the form's messages.
    Form front("front", "进度", {200, 80});
    show(front);
    user.onDialog<QMessageBox>({}, look);
    timer.start(0);
    ASSERT_TRUE(waitFor([&] { return owners.size() == 2; }));

    EXPECT_THAT(owners, Each(&form));
    for (const QPoint middle : middles)
        EXPECT_LE((middle - form.frameGeometry().center()).manhattanLength(), 4);
}

TEST_F(Forms, FileDialogsGiveTypesAndDatesInChineseWhateverTheLocale)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::C); // as the tests run
    prompts::setPresenter(nullptr);
    const QTemporaryDir folder;
    QDir(folder.path()).mkdir("子文件夹");
    for (const auto& [name, size] : {std::pair{"照片.jpg", 3}, {"大照片.jpg", 2560}}) {
        QFile photo(folder.filePath(name));
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write(QByteArray(size, 'x'));
    }

    QStringList texts;
    user.onDialog<QFileDialog>({}, [&](QFileDialog& dialog) {
        const auto& files = *dialog.findChild<QTreeView*>()->model();
        const auto rowsShown = [&] { return files.rowCount(dialog.findChild<QTreeView*>()->rootIndex()); };
        EXPECT_TRUE(waitFor([&] { return rowsShown() == 3; }));
        const QModelIndex root = dialog.findChild<QTreeView*>()->rootIndex();
        for (int column = 0; column < files.columnCount(root); ++column)
            texts << files.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < rowsShown(); ++row)
            for (const int column : {1, 2, 3})
                texts << files.index(row, column, root).data().toString();
        dialog.reject();
    });
    prompts::openFile({.title = "打开", .path = folder.path()});

    const QString today = QDate::currentDate().toString("yyyy.MM.dd");
    EXPECT_THAT(texts, ElementsAre("名称", "大小", "类型", "修改日期", _, _, HasText(today), _, _, HasText(today), _, _,
                                   HasText(today)));
    EXPECT_THAT(texts, AllOf(Contains("文件夹"), Contains(AnyOf("JPG 文件", HasText("图像")))));
    EXPECT_THAT(texts, AllOf(Contains("3 字节"), Contains("2.5 KB"), Not(Contains(HasText("bytes")))));
}

TEST_F(Forms, EnterWalksTheEditorsInTheirOrderAndThenPressesTheButton)
{
    Entry entry;
    user.onDialog("Entry", [](QWidget& dialog) {
        show(dialog);
        QStringList visited;
        for (int step = 0; step < 4; ++step) {
            visited.append(QApplication::focusWidget()->objectName());
            press(*QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_THAT(visited, ElementsAre("edTitle", "memNote", "dtTaken", "BtnOK"));
    });

    EXPECT_TRUE(entry.showModal());
    EXPECT_EQ(entry.closings, 1);
}

TEST_F(Forms, TextThatIsNoValueStopsOkButNotCancel)
{
    Entry entry;
    user.onDialog("Entry", [&](QWidget& dialog) {
        entry.date->setText("2005.2.30");
        click(dialog, "BtnOK");
        EXPECT_THAT(user.takeShown(), ElementsAre(HasText("不是有效的日期")));
        click(dialog, "BtnCancel");
    });

    EXPECT_FALSE(entry.showModal());
    EXPECT_THAT(user.shown(), IsEmpty());
}

TEST_F(Forms, AModelessFormIsFoundAgainUntilItAgreesToClose)
{
    const QPointer entry = &openForm<Entry>(&form);
    EXPECT_EQ(&openForm<Entry>(&form), entry.data());

    entry->mayClose = [] { return false; };
    EXPECT_FALSE(entry->close());
    entry->mayClose = []() -> bool { throw Error("保存失败"); };
    press(*entry->date, Qt::Key_Escape);
    EXPECT_THAT(user.shown(), ElementsAre("保存失败"));
    EXPECT_EQ(findForm("Entry"), entry.data());

    entry->mayClose = [] { return true; };
    entry->setKeptWhenClosed(true);
    EXPECT_TRUE(entry->close());
    settle();
    ASSERT_EQ(&openForm<Entry>(&form), entry.data());

    entry->setKeptWhenClosed(false);
    entry->close();
    EXPECT_EQ(findForm<Entry>(), nullptr);
    EXPECT_TRUE(waitFor([&] { return entry.isNull(); }));
}

TEST_F(Forms, ACheckListReportsOnlyTheUsersChanges)
{
    auto* list = new CheckList("list", 2);
    QStringList reported;
    onSignal(list, &CheckList::toggled, &form, [&] { reported.append(list->selectedText()); });
    list->setItems({"甲", "乙", "丙"});
    list->setCheckedTexts({"甲", "丙"});
    showControls({list});

    toggle(form, "list", "乙");
    toggle(form, "list", "甲");
    choose(form, "list", "丙");

    EXPECT_THAT(reported, ElementsAre("乙", "甲"));
    EXPECT_THAT(list->checkedTexts(), ElementsAre("乙", "丙"));
    EXPECT_EQ(list->selectedText(), "丙");
}

TEST_F(Forms, TheScriptedUserFailsWhereARealOneWouldBeStuck)
{
    auto* bar = new QMenuBar;
    ui::fill(bar, &form, {{.name = "menu", .caption = "文件", .items = {{"item", "保存"}}}});
    showControls({bar});
    EXPECT_TRUE(isAvailable(form, "item"));
    find<QAction>(form, "menu").setVisible(false);

    EXPECT_THROW(click(form, "item"), Error);
    EXPECT_NONFATAL_FAILURE(prompts::confirm("删除？"), "unexpected prompt");
    EXPECT_NONFATAL_FAILURE(Entry().showModal(), "unexpected dialog");
}

} // namespace
} // namespace orvane::test
