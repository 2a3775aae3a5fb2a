#include "tests/client/support/client_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;

const QString awkwardName = QString::fromUtf8("玻璃'底片\" C:\\𠀀");

class CodeTableEditor : public ClientTest {
protected:
    /// Opens the editor from the menu item and runs `work` in it; the window is closed afterwards unless `work`
    /// closed it.
    void editTable(const QString& item, const std::function<void(QWidget&)>& work)
    {
        user.onDialog("FormCode", [work](QWidget& editor) {
            work(editor);
            if (editor.isVisible())
                click(editor, "ExitBtn");
        });
        click(main(), item);
    }

    static int rowOf(QWidget& editor, const QString& name)
    {
        return int(columnTexts(editor, "DBGrid1", "Name").indexOf(name));
    }
};

TEST_F(CodeTableEditor, AddsAndMovesEntriesOfAnOrderedTable)
{
    logIn();

    editTable("ItemPhotoMediaType", [](QWidget& editor) {
        EXPECT_EQ(editor.windowTitle(), "载体形态");
        click(editor, "InstBtn");
        type(editor, "DBGrid1", awkwardName);
        click(editor, "UpBtn");
        clickCell(editor, "DBGrid1", 0, "Name");
        click(editor, "UpBtn"); // the first stays first
        EXPECT_THAT(columnTexts(editor, "DBGrid1", "Name"),
                    ElementsAre("数码照片", "纸质照片", "底片", awkwardName, "反转片"));
    });

    EXPECT_THAT(server.column("select Name from PhotoMediaType order by ShowOrd"),
                ElementsAre("数码照片", "纸质照片", "底片", awkwardName, "反转片"));
    EXPECT_THAT(server.column("select ShowOrd from PhotoMediaType order by ShowOrd"),
                ElementsAre("1", "2", "3", "4", "5"));
}

TEST_F(CodeTableEditor, GivesANewEntryOfAKeyedTableTheNextKey)
{
    logIn();

    editTable("ItemDocSecret", [](QWidget& editor) {
        EXPECT_FALSE(isAvailable(editor, "UpBtn"));
        EXPECT_FALSE(isAvailable(editor, "DownBtn"));
        click(editor, "InstBtn");
        type(editor, "DBGrid1", awkwardName);
        click(editor, "InstBtn"); // left empty: not stored
    });

    EXPECT_EQ(server.value(Sql("select ID from DocSecret where Name=?", awkwardName)), 6);
    EXPECT_EQ(server.count("DocSecret"), 6);
}

TEST_F(CodeTableEditor, DeletesOnlyWhatNothingUses)
{
    addRecord({{"SecretID", 2}, {"ComeFrom", "移交"}});
    logIn();

    user.answer(Answer::Yes);
    editTable("ItemDocSecret", [](QWidget& editor) {
        clickCell(editor, "DBGrid1", rowOf(editor, "内部"), "Name");
        type(editor, "DBGrid1", ""); // a key that is used is known without its name
        click(editor, "DeleBtn");
        clickCell(editor, "DBGrid1", rowOf(editor, "绝密"), "Name");
        click(editor, "DeleBtn");
        clickCell(editor, "DBGrid1", 1, "Name");
        type(editor, "DBGrid1", "内部");
    });
    editTable("ItemDocComeFrom", [](QWidget& editor) {
        clickCell(editor, "DBGrid1", rowOf(editor, "移交"), "Name");
        press(find(editor, "DBGrid1"), Qt::Key_Delete);
    });
    user.answer(Answer::Yes);
    editTable("O1", [](QWidget& editor) {
        click(editor, "InstBtn");
        type(editor, "DBGrid1", "工会");
        clickCell(editor, "DBGrid1", 0, "Name");
        click(editor, "DeleBtn");
    });

    EXPECT_THAT(user.takeShown(), ElementsAre("“”有使用，不能删除！", "确认删除名称为“绝密”记录吗？",
                                              "“移交”有使用，不能删除！", "确认删除名称为“工会”记录吗？"));
    EXPECT_THAT(server.column("select Name from DocSecret order by ID"), ElementsAre("公开", "内部", "秘密", "机密"));
    EXPECT_EQ(server.count("DocComeFrom"), 4);
    EXPECT_EQ(server.count("DocGroupOrgi"), 0);
}

TEST_F(CodeTableEditor, DeletesNeitherByButtonNorByKeyWithoutTheRight)
{
    logInAs({.tags = {300, 301}});

    editTable("ItemDocPeriod", [](QWidget& editor) {
        EXPECT_FALSE(isAvailable(editor, "DeleBtn"));
        clickCell(editor, "DBGrid1", 2, "Name");
        press(find(editor, "DBGrid1"), Qt::Key_Delete);
    });

    EXPECT_EQ(server.count("DocPeriod"), 3);
}

TEST_F(CodeTableEditor, KeepsTheWindowOpenWhenTheTableCannotBeWritten)
{
    logIn();

    user.answer(Answer::No);  // stay with the edits
    user.answer(Answer::Yes); // then give them up
    editTable("ItemDocComeFrom", [this](QWidget& editor) {
        clickCell(editor, "DBGrid1", 3, "Name");
        type(editor, "DBGrid1", "移交"); // taken
        clickCell(editor, "DBGrid1", 0, "Name");
        type(editor, "DBGrid1", "本单位'拍摄");
        click(editor, "ExitBtn");
        EXPECT_TRUE(editor.isVisible());
        click(editor, "ExitBtn");
        EXPECT_FALSE(editor.isVisible());
    });

    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("修改没有保存"), HasText("修改没有保存")));
    EXPECT_THAT(server.column("select Name from DocComeFrom order by ShowOrd"),
                ElementsAre("本单位拍摄", "移交", "征集", "捐赠"));
}

TEST_F(CodeTableEditor, RefusesADeletionWhoseUseCannotBeChecked)
{
    logIn();

    editTable("ItemDocStatus", [this](QWidget& editor) {
        clickCell(editor, "DBGrid1", 0, "Name");
        server.stop();
        click(editor, "DeleBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre(Not(HasText("确认删除"))));
        server.start();
        editor.close();
    });

    EXPECT_EQ(server.count("DocStatus"), 3);
}

} // namespace
} // namespace orvane::test
