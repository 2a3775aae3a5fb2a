#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/base/text.h"
#include "tests/client/entry/entry_fixture.h"
#include "tests/support/photos.h"

namespace orvane::test {
namespace {

using namespace testing;

class RecordEntry : public EntryTest {
protected:
    Form& editCurrent()
    {
        click(main(), "BtnEdit");
        return window("FormDocInpt");
    }
};

/// Apostrophes, quotes, a backslash, a line break and a character outside GBK.
const QString awkward = "他's \"断桥\" \\ 上\n𠀀";

TEST_F(RecordEntry, NameTheLastRecordInEveryEntryWindow)
{
    logIn();
    const struct {
        const char* node;
        const char* command;
        const char* window;
    } windows[] = {
        {"风景(01)", "BtnNew", "FormDocInpt"},
        {"照片卷", "BtnNewDocm", "FormDocDocmInpt"},
        {"全部组", "BtnNewGrp", "FormDocGrpInpt"},
    };
    for (const auto& [node, command, name] : windows) {
        SCOPED_TRACE(name);
        selectNode(node);
        click(main(), command);
        auto& last = find<QAbstractButton>(window(name), "BtnLast");
        EXPECT_EQ(last.toolTip().remove("[&L]"), "末记录");
        click(window(name), "BtnExit");
        user.takeShown();
    }
}

TEST_F(RecordEntry, DescribesANewRecordInAClassAndCopiesIt)
{
    addRecord({{"ClassCode", "01.02"}, {"QueryNo", "01.02-00004"}});
    logIn();
    selectNode(lakeNode);

    click(main(), "BtnNew");
    Form& entry = window("FormDocInpt");
    EXPECT_EQ(textOf(entry, "edQueryNo"), "01.02-00005");
    EXPECT_EQ(textOf(entry, "cbClassCode").trimmed(), lakeNode);
    type(entry, "memTitle", awkward);
    enter(entry, "edPicMan", "张'三");
    enter(entry, "edKeyWords", "断桥 西湖");
    enter(entry, "dtPicDate", "2008.05.30");
    click(entry, "BtnSave");

    const qint64 described = dm().ClientDS1.integer("DocID");
    const auto stored = [&](const QString& column, qint64 key) {
        return server.value(Sql("select " + column + " from Doc where ID=?", key)).toString();
    };
    EXPECT_EQ(stored("Title", described), awkward);
    EXPECT_EQ(stored("PicMan", described), "张'三");
    EXPECT_THAT(server.column("select Name from DocKeys order by Name"), ElementsAre("断桥", "西湖"));

    click(entry, "BtnDup");
    const qint64 copy = dm().ClientDS1.integer("DocID");
    EXPECT_NE(copy, described);
    EXPECT_EQ(textOf(entry, "edQueryNo"), "01.02-00006");
    EXPECT_EQ(stored("QueryNo", copy), "01.02-00006");
    EXPECT_EQ(stored("Title", copy), awkward);
    EXPECT_EQ(stored("PicDate", copy), stored("PicDate", described));
    EXPECT_NE(stored("SerialNo", copy), stored("SerialNo", described));
    EXPECT_EQ(textOf(entry, "edSerialNo"), zeroPadded(stored("SerialNo", copy).toLongLong(), 10));
    EXPECT_THAT(statusLog(), IsEmpty()); // neither the new record nor its copy changed its status
}

TEST_F(RecordEntry, ACopyOfARecordWithoutClassHasNoQueryNumber)
{
    addRecord({{"ClassCode", ""}});
    logIn();
    listAllRecords();
    Form& entry = editCurrent();

    click(entry, "BtnDup");

    EXPECT_EQ(server.count("Doc"), 2);
    EXPECT_EQ(server.count("Doc", equals("QueryNo", "")), 1);
}

TEST_F(RecordEntry, FillsTheStatusFieldsAndLogsTheChangeWhenTheRecordIsSaved)
{
    const qint64 archiver = server.addUser({.loginName = "other"});
    const qint64 first = addRecord({{"StatusID", statusKey("未处理")}, {"ArchivesStaffID", QVariant()}});
    addRecord({{"StatusID", statusKey("未处理")}, {"ArchivesStaffID", archiver}});
    logIn();
    listAllRecords();
    Form& entry = editCurrent();

    choose(entry, "cbStatusName", client::ArchivedStatus);
    EXPECT_EQ(textOf(entry, "edArchivesName"), client::LoginUser.UserName);
    EXPECT_THAT(statusLog(), IsEmpty());
    click(entry, "BtnSave");
    EXPECT_THAT(statusLog(), ElementsAre(ElementsAre(QString::number(first), "未处理", client::ArchivedStatus)));
    EXPECT_EQ(server.value(Sql("select ArchivesStaffID from Doc where ID=?", first)).toLongLong(),
              client::LoginUser.ID);

    click(entry, "BtnNext");
    choose(entry, "cbStatusName", client::ArchivedStatus); // already archived by another: logged all the same
    EXPECT_EQ(dm().ClientDS1.integer("ArchivesStaffID"), archiver);
    choose(entry, "cbStatusName", "已处理");
    EXPECT_EQ(textOf(entry, "edDealName"), client::LoginUser.UserName);
    user.answer(Answer::No);
    click(entry, "BtnExit");

    EXPECT_THAT(user.takeShown(), ElementsAre("有记录被修改，是否保存？"));
    EXPECT_FALSE(isOpen("FormDocInpt"));
    EXPECT_THAT(statusLog(), SizeIs(1)); // the change was discarded
    EXPECT_EQ(server.count("Doc", Sql("DealStaffID is not null")), 0);

    // Nor is it logged when the record reaches that status later by other means.
    dm().ClientDS1.set("StatusName", "已处理");
    EXPECT_TRUE(client::ApplyDataSet(dm().ClientDS1));
    EXPECT_THAT(statusLog(), SizeIs(1));
}

TEST_F(RecordEntry, InsistsOnTheRequiredFieldsOnlyWhenTheOptionIsOn)
{
    addRecord();
    logIn();
    client::MustInput = true;
    listAllRecords();
    click(main(), "BtnNew");
    Form& entry = window("FormDocInpt");
    type(entry, "edPeople", "李四");

    click(entry, "BtnSave");
    EXPECT_THAT(user.takeShown(), ElementsAre("下列必须输入的输入项目没有输入：\r\n题名;分类名;摄影者;地点;摄影时间;"));
    EXPECT_EQ(QApplication::focusWidget(), &find(entry, "memTitle"));
    EXPECT_EQ(server.count("Doc", equals("People", "李四")), 0);

    click(entry, "BtnFirst");
    click(entry, "BtnExit");
    EXPECT_THAT(user.takeShown(), SizeIs(2));
    EXPECT_TRUE(isOpen("FormDocInpt"));

    client::MustInput = false;
    click(entry, "BtnSave");
    EXPECT_EQ(server.count("Doc", equals("People", "李四")), 1);
}

TEST_F(RecordEntry, ClosingDropsABlankNewRecordButNotOneThatHoldsAPhotograph)
{
    addRecord();
    logIn();
    listAllRecords();
    click(main(), "BtnNew");
    EXPECT_EQ(server.count("Doc"), 2);

    user.answer(Answer::Yes);
    click(window("FormDocInpt"), "BtnExit");
    EXPECT_THAT(user.takeShown(), ElementsAre("有记录被修改，是否保存？"));
    EXPECT_EQ(server.count("Doc"), 1);
    EXPECT_THAT(listed(), ElementsAre("照片1"));

    const qint64 photograph = addRecord({{"Title", ""}, {"ClassCode", ""}, {"QueryNo", ""}});
    addAttachment(photograph, photoBytes());
    listAllRecords();
    ASSERT_TRUE(dm().ClientDS1.locate("DocID", photograph));
    click(editCurrent(), "BtnExit");
    EXPECT_FALSE(isOpen("FormDocInpt"));
    EXPECT_EQ(server.count("Doc", equals("ID", photograph)), 1);
}

TEST_F(RecordEntry, KeepsANewRecordIntoWhichAPhotographWasRead)
{
    logIn();
    click(main(), "BtnNew");
    Form& entry = window("FormDocInpt");
    user.answerFile(writePhoto(scratchPath("西湖.jpg")));
    click(entry, "BtnReadFile");
    ASSERT_EQ(server.count("DocAttrib", Sql("PhotoFile<>''")), 1);

    click(entry, "BtnExit");

    EXPECT_FALSE(isOpen("FormDocInpt"));
    EXPECT_EQ(server.count("Doc"), 1);
    EXPECT_THAT(server.storedFiles(), SizeIs(1));
}

TEST_F(RecordEntry, RefusesAQueryNumberThatAnotherRecordHas)
{
    addRecord({{"SerialNo", 37}});
    addRecord({{"SerialNo", 12345678901LL}});
    logIn();
    listAllRecords();
    Form& entry = editCurrent();
    EXPECT_EQ(textOf(entry, "edSerialNo"), "0000000037");

    enter(entry, "edQueryNo", "01-00002");
    EXPECT_THAT(user.takeShown(), ElementsAre("档案编号已经存在。"));
    EXPECT_EQ(textOf(entry, "edQueryNo"), "");
    enter(entry, "edQueryNo", "01-00001");
    enter(entry, "edQueryNo", "01-00003");
    click(entry, "BtnSave");
    EXPECT_EQ(server.count("Doc", equals("QueryNo", "01-00003")), 1);

    click(entry, "BtnLast");
    EXPECT_EQ(textOf(entry, "edSerialNo"), "12345678901");
    EXPECT_FALSE(isAvailable(entry, "BtnNext"));
    EXPECT_TRUE(isAvailable(entry, "BtnFirst"));
}

TEST_F(RecordEntry, TakesKeyWordsFromTheTitle)
{
    server.execute("insert into DocKeys(Name) values('长城')");
    addRecord({{"Title", ""}, {"KeyWords", "古迹"}});
    logIn();
    listAllRecords();
    Form& entry = editCurrent();

    click(entry, "BtnGetKey");
    EXPECT_THAT(user.takeShown(), ElementsAre("题名为空，不能提取主题词！"));
    type(entry, "memTitle", "长城之夏");
    click(entry, "BtnGetKey");
    EXPECT_EQ(textOf(entry, "edKeyWords"), "古迹 长城");
    click(entry, "BtnGetKey");
    EXPECT_EQ(textOf(entry, "edKeyWords"), "古迹 长城");
}

} // namespace
} // namespace orvane::test
