#include "client/archive/binding/binding_rules.h"
#include "client/core/data/data_module.h"
#include "platform/base/files.h"
#include "tests/client/entry/entry_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;

const QString thisYear = QString::number(QDate::currentDate().year());

class Groups : public EntryTest {
protected:
    Form& editGroups()
    {
        selectNode("全部组");
        click(main(), "BtnEditGrp");
        return window("FormDocGrpInpt");
    }

    QString localFile(const QString& name, const QByteArray& content)
    {
        const QString path = scratchPath(name);
        replaceFile(path, content);
        return path;
    }
};

TEST_F(Groups, OffersTheNextNumberOfTheYearAndBindsTheSelectedRecordsIntoANewGroup)
{
    addGroup("2008009");
    addGroup("2008003");
    addRecords(3);
    logIn();
    listAllRecords();
    selectRecords({0, 2});

    user.onDialog("FormGroupNoInpt", [this](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "edYearNum"), thisYear);
        EXPECT_EQ(textOf(dialog, "cbGroupNo"), thisYear + "001");
        enter(dialog, "edYearNum", "2008");
        choose(dialog, "cbGroupNo", "2008003");
        EXPECT_THAT(itemsOf(dialog, "cbGroupNo"), ElementsAre("2008009", "2008003"));
        enter(dialog, "cbGroupNo", "2008010");
        enter(dialog, "edGroupName", "春游 \"西湖\" 's \\ 𠀀");
        choose(dialog, "cbClassCode", lakeNode);
        user.answer(Answer::Yes);
        click(dialog, "BtnOK");
    });
    click(main(), "BtnGrp");

    EXPECT_THAT(user.takeShown(), ElementsAre("输入的组号不存在，是否形成新组？"));
    const Row group =
        server.select("select YearNum,GroupName,ClassCode from DocGroup where GroupNo='2008010'").rows.value(0);
    EXPECT_THAT(group, ElementsAre("2008", "春游 \"西湖\" 's \\ 𠀀", "01.02"));
    EXPECT_THAT(server.column("select GroupNo from Doc order by ID"), ElementsAre("2008010", "", "2008010"));
    EXPECT_EQ(client::nextNumber(client::groupBinding, "2008", thisYear + "001"), "2008011");
}

TEST_F(Groups, RenumberingMovesTheRecordsAndRefusesATakenNumber)
{
    addGroup("2008001", {{"GroupName", "一"}});
    addGroup("2008002", {{"GroupName", "二"}});
    addRecords(2, {{"GroupNo", "2008001"}});
    logIn();
    Form& editor = editGroups();
    ASSERT_EQ(textOf(editor, "edGroupNo"), "2008001");

    enter(editor, "edGroupNo", "2008002");
    EXPECT_THAT(user.takeShown(), ElementsAre("组号已存在！"));
    EXPECT_EQ(server.count("Doc", equals("GroupNo", "2008001")), 2);

    enter(editor, "edGroupNo", "2008005");
    EXPECT_EQ(server.count("DocGroup", equals("GroupNo", "2008005")), 1);
    EXPECT_EQ(server.count("Doc", equals("GroupNo", "2008005")), 2);
    EXPECT_THAT(listed("GroupNo"), ElementsAre("2008005", "2008005"));
}

TEST_F(Groups, KeepsTheDocumentsOfAGroupInTheStore)
{
    addGroup("2008001");
    logIn();
    Form& editor = editGroups();
    EXPECT_FALSE(isAvailable(editor, "BtnLoadGroupDoc"));

    click(editor, "BtnNewGroupDoc");
    EXPECT_EQ(textOf(editor, "lbGroupDoc"), "1");
    EXPECT_FALSE(isAvailable(editor, "BtnReadGroupDoc"));
    user.answerFile(localFile("report.doc", "第一稿"));
    click(editor, "BtnLoadGroupDoc");

    const auto stored = [this](const QString& column) {
        return server.value(Sql("select " + column + " from DocGroupDoc")).toString();
    };
    const QString first = stored("FileName");
    EXPECT_EQ(stored("FileFormat"), "doc");
    EXPECT_EQ(stored("Title"), "report");
    EXPECT_EQ(readFile(server.storedPath(first)), "第一稿");
    EXPECT_TRUE(isAvailable(editor, "BtnReadGroupDoc"));

    user.answer(Answer::Yes);
    user.answerFile(localFile("第二稿.txt", "第二稿"));
    click(editor, "BtnLoadGroupDoc");
    EXPECT_THAT(user.takeShown(), ElementsAre("当前记录已存在文件。是否覆盖该文件？"));
    const QString second = stored("FileName");
    EXPECT_NE(second, first);
    EXPECT_EQ(stored("Title"), "report");
    EXPECT_EQ(stored("FileFormat"), "txt");
    EXPECT_THAT(server.storedFiles(), ElementsAre(second));

    user.answer(Answer::Yes);
    click(editor, "BtnDeleGroupDoc");
    EXPECT_THAT(user.takeShown(), ElementsAre("确认删除序号为“1”的文档记录？"));
    EXPECT_EQ(server.count("DocGroupDoc"), 0);
    EXPECT_THAT(server.storedFiles(), IsEmpty());
    EXPECT_FALSE(isAvailable(editor, "BtnLoadGroupDoc"));
}

TEST_F(Groups, TakesItsDatesAndCountFromItsRecords)
{
    addGroup("2008001");
    addRecord({{"GroupNo", "2008001"}, {"PicDate", QDate(2008, 5, 30)}});
    addRecord({{"GroupNo", "2008001"}, {"PicDate", QDate(2008, 4, 1)}});
    addGroup("2008002");
    addRecord({{"GroupNo", "2008002"}});
    logIn();
    Form& editor = editGroups();

    click(editor, "BtnUpdGrpInfo");
    EXPECT_EQ(textOf(editor, "dtMinDate"), "2008.04.01");
    EXPECT_EQ(textOf(editor, "dtMaxDate"), "2008.05.30");
    EXPECT_EQ(textOf(editor, "numPhotoNum"), "2");

    click(editor, "BtnNext");
    click(editor, "BtnUpdGrpInfo");
    EXPECT_EQ(textOf(editor, "dtMinDate"), "");
    EXPECT_EQ(textOf(editor, "numPhotoNum"), "1");
    click(editor, "BtnExit");
    EXPECT_THAT(server.column("select PhotoNum from DocGroup order by GroupNo"), ElementsAre("2", "1"));
    EXPECT_EQ(server.value("select MaxDate from DocGroup where GroupNo='2008001'").toDate(), QDate(2008, 5, 30));
}

TEST_F(Groups, ANewGroupTakesTheNextNumberOfItsYear)
{
    addGroup(thisYear + "001");
    logIn();
    selectNode("全部组");
    click(main(), "BtnNewGrp");
    Form& editor = window("FormDocGrpInpt");

    EXPECT_EQ(textOf(editor, "edGroupNo"), thisYear + "002");
    enter(editor, "edGroupName", "新组");
    click(editor, "BtnSaveGrp");
    EXPECT_EQ(server.value(Sql("select GroupName from DocGroup where GroupNo=?", thisYear + "002")), "新组");
}

} // namespace
} // namespace orvane::test
