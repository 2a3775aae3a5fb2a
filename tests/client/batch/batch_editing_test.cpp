#include "client/archive/records/status_rule.h"
#include "client/core/data/data_module.h"
#include "tests/client/support/client_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;

const QString awkwardText = QString::fromUtf8("O'Neil \"摄\" C:\\照片 𠀀");

class BatchEditing : public ClientTest {
protected:
    /// Selects those rows of the list and edits them in the window.
    void editRecords(const QList<int>& rows, const std::function<void(QWidget&)>& fill)
    {
        selectRecords(rows);
        user.answer(Answer::Yes);
        user.onDialog("FormDocEditBump", [fill](QWidget& window) {
            fill(window);
            click(window, "BtnOK");
        });
        click(main(), "ItemEditBump");
    }

    QStringList column(const QString& field) { return server.column(Sql("select " + field + " from Doc order by ID")); }
};

TEST_F(BatchEditing, WritesOnlyTheFilledEditorsIntoTheSelectedRecords)
{
    addRecords(3, {{"People", "张三"}});
    logIn();
    listAllRecords();

    editRecords({0, 2}, [](QWidget& window) {
        enter(window, "edPicMan", "  " + awkwardText + " ");
        enter(window, "dtPicDate", "2005.03.07");
        enter(window, "numDocmPageNo", "12");
        type(window, "memComment", "两行\n备注");
    });

    EXPECT_THAT(user.takeShown(), ElementsAre("确认对所选的2项记录进行编辑？", "修改完成！"));
    EXPECT_THAT(column("PicMan"), ElementsAre(awkwardText, "", awkwardText));
    EXPECT_THAT(column("DocmPageNo"), ElementsAre("12", "", "12"));
    EXPECT_THAT(column("Comment"), ElementsAre("两行\n备注", "", "两行\n备注"));
    EXPECT_EQ(server.value("select PicDate from Doc where ID=1").toDate(), QDate(2005, 3, 7));
    EXPECT_THAT(column("Title"), ElementsAre("照片1", "照片2", "照片3"));
    EXPECT_THAT(column("People"), Each("张三"));
    EXPECT_EQ(main().records().grid().selectedCount(), 0);
    EXPECT_EQ(listed("PicMan").value(2), awkwardText);
}

TEST_F(BatchEditing, NumbersTheRecordsOfANewClassInTheOrderOfTheList)
{
    addRecords(3);
    addRecord({{"ClassCode", "02"}, {"QueryNo", "02-00004"}});
    addRecord({{"ClassCode", "01.02"}, {"QueryNo", "01.02-123456"}});
    logIn();
    listAllRecords();

    editRecords({0, 1, 2}, [](QWidget& window) { choose(window, "cbClassCode", peopleNode); });
    EXPECT_THAT(column("QueryNo"), ElementsAre("02-00005", "02-00006", "02-00007", "02-00004", "01.02-123456"));
    EXPECT_THAT(column("ClassCode"), ElementsAre("02", "02", "02", "02", "01.02"));
    EXPECT_EQ(listed("ClassName").value(0), server.value("select ClassName from DocInpt where DocID=1"));

    editRecords({int(listed("QueryNo").indexOf("02-00007"))},
                [](QWidget& window) { choose(window, "cbClassCode", lakeNode); });
    EXPECT_EQ(column("QueryNo").value(2), "01.02-123457");
}

TEST_F(BatchEditing, ArchivingKeepsTheArchivistThatARecordHasAndLogsNothing)
{
    const qint64 other = server.addUser({.loginName = "other"});
    const qint64 processed = statusKey(client::ProcessedStatus);
    addRecord({{"StatusID", processed}, {"ArchivesStaffID", other}, {"ArchivesDate", QDateTime({2001, 1, 1}, {})}});
    addRecord({{"StatusID", processed}, {"ArchivesStaffID", QVariant()}, {"ArchivesDate", QVariant()}});
    logIn();
    listAllRecords();

    editRecords({0, 1}, [](QWidget& window) { choose(window, "cbStatusName", client::ArchivedStatus); });

    EXPECT_THAT(column("StatusID"), Each(QString::number(statusKey())));
    EXPECT_THAT(column("ArchivesStaffID"), ElementsAre(QString::number(other), QString::number(client::LoginUser.ID)));
    EXPECT_EQ(server.value("select ArchivesDate from Doc where ID=1").toDate(), QDate(2001, 1, 1));
    EXPECT_LE(server.value("select ArchivesDate from Doc where ID=2").toDateTime().secsTo(QDateTime::currentDateTime()),
              5);
    EXPECT_EQ(server.count("DocStatusChg"), 0);
}

TEST_F(BatchEditing, OpensOnlyForASelection)
{
    addRecords(2);
    logIn();
    listAllRecords();

    click(main(), "ItemEditBump");
    EXPECT_THAT(user.takeShown(), ElementsAre("先选中需要批量编辑的记录！"));

    selectRecords({1});
    user.answer(Answer::No);
    click(main(), "ItemEditBump"); // no dialog is expected
    EXPECT_THAT(user.takeShown(), ElementsAre("确认对所选的1项记录进行编辑？"));
}

TEST_F(BatchEditing, ReportsTheRecordsThatTheServerRefusedAndGoesOn)
{
    addRecords(3);
    logIn();
    listAllRecords();
    server.execute("delete from Doc where ID=2"); // by another user

    editRecords({0, 1, 2}, [](QWidget& window) {
        enter(window, "edPeople", "李四");
        choose(window, "cbClassCode", peopleNode);
    });

    EXPECT_THAT(user.takeShown(), ElementsAre(_, "下列记录没有修改：\n01-00002：该记录已被删除，修改不能保存。"));
    EXPECT_THAT(column("People"), ElementsAre("李四", "李四"));
    EXPECT_THAT(column("QueryNo"), ElementsAre("02-00001", "02-00002"));
    EXPECT_THAT(listed("People"), ElementsAre("李四", "", "李四"));
    EXPECT_EQ(listed("QueryNo").value(1), "01-00002");
    EXPECT_FALSE(client::dm().ClientDS1.hasChanges());
}

TEST_F(BatchEditing, RefusesAClassThatDoesNotExistBeforeChangingAnything)
{
    addRecords(2);
    logIn();
    listAllRecords();
    selectRecords({0, 1});

    user.answer(Answer::Yes);
    user.onDialog("FormDocEditBump", [this](QWidget& window) {
        enter(window, "edPicMan", "王五");
        enter(window, "cbClassCode", "没有的类");
        click(window, "BtnOK");
        EXPECT_THAT(user.takeShown(), ElementsAre(_, "分类“没有的类”不存在！"));
        EXPECT_TRUE(window.isVisible());
        click(window, "BtnCancel");
    });
    click(main(), "ItemEditBump");

    EXPECT_THAT(column("PicMan"), Each(""));
    EXPECT_EQ(main().records().grid().selectedCount(), 2);
}

TEST_F(BatchEditing, TakesKeyWordsIntoTheListAndFromIt)
{
    server.execute("delete from DocKeys");
    server.execute("insert into DocKeys(Name) values('故宫')");
    addRecords(1);
    logIn();
    listAllRecords();

    user.onDialog("FormDocKey", [](QWidget& picker) {
        clickCell(picker, "DBGrid1", int(columnTexts(picker, "DBGrid1", "Name").indexOf("故宫")), "Name");
        click(picker, "BtnOK");
    });
    editRecords({0}, [](QWidget& window) {
        enter(window, "edKeyWords", "长城，O'Neil");
        click(window, "BtnKey");
        EXPECT_EQ(textOf(window, "edKeyWords"), "长城，O'Neil 故宫");
    });

    EXPECT_THAT(server.column("select Name from DocKeys order by Name"),
                UnorderedElementsAre("O'Neil", "故宫", "长城"));
    EXPECT_THAT(column("KeyWords"), ElementsAre("长城，O'Neil 故宫"));
}

TEST_F(BatchEditing, StopsAfterTheRecordAtWhichTheUserCancels)
{
    addRecords(5);
    logIn();
    listAllRecords();

    cancelWhen([] { return true; });
    editRecords({0, 1, 2, 3, 4}, [](QWidget& window) { enter(window, "edDuty", "赵六"); });

    EXPECT_THAT(user.takeShown(), ElementsAre(_, "修改完成！"));
    EXPECT_THAT(column("Duty"), Contains("赵六"));
    EXPECT_THAT(column("Duty"), Contains(""));
}

} // namespace
} // namespace orvane::test
