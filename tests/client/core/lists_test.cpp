#include "database/engine/driver.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/data_grid.h"
#include "tests/client/support/client_fixture.h"

#include <QHeaderView>
#include <QTimer>

namespace orvane::test {
namespace {

using namespace testing;

class RecordList : public ClientTest {
protected:
    DataGrid& grid() const { return main().records().grid(); }
    int held() const { return dm().ClientDS1.count(); }
    QString counter() const { return textOf(main(), "LabelCont"); }
};

TEST_F(RecordList, ShowsTheRecordsOfAClassWithItsSubclassesInTheStoreOfTheNode)
{
    const qint64 unfinished = statusKey("未处理");
    addRecord({{"Title", "山"}});
    addRecord({{"Title", "湖"}, {"ClassCode", "01.02"}});
    addRecord({{"Title", "人"}, {"ClassCode", "02"}});
    addRecord({{"Title", "未归档的山"}, {"StatusID", unfinished}});
    addClass("03'", "引号'类");
    addRecord({{"Title", "O'Brien"}, {"ClassCode", "03'"}});
    logIn();

    selectNode(landscapeNode);
    EXPECT_THAT(listed(), ElementsAre("山", "湖"));
    EXPECT_EQ(counter(), "1/2");
    EXPECT_TRUE(isAvailable(main(), "BtnEdit"));
    selectNode(lakeNode);
    EXPECT_THAT(listed(), ElementsAre("湖"));
    selectNode("引号'类(03')");
    EXPECT_THAT(listed(), ElementsAre("O'Brien"));

    QTreeWidgetItem* otherStore = main().tree().GetNode("未归档照片");
    ASSERT_EQ(otherStore->child(0)->text(0), landscapeNode);
    main().tree().setCurrentItem(otherStore->child(0));
    settle();
    EXPECT_THAT(listed(), ElementsAre("未归档的山"));

    selectNode("归档库"); // a store root loads nothing
    EXPECT_THAT(listed(), ElementsAre("未归档的山"));
    EXPECT_FALSE(find(main(), "PanelDoc").isVisible());
}

TEST_F(RecordList, FetchesAPacketWhenTheUserReachesTheEndOfTheRowsHeld)
{
    addRecords(100);
    logIn();
    listAllRecords();
    EXPECT_EQ(held(), 40);
    EXPECT_EQ(counter(), "1/100");

    press(grid(), Qt::Key_End);
    EXPECT_EQ(held(), 80);
    EXPECT_EQ(counter(), "41/100"); // the first row of the new packet
    press(grid(), Qt::Key_End);
    EXPECT_EQ(held(), 100);
    EXPECT_EQ(counter(), "81/100");
    press(grid(), Qt::Key_End);
    EXPECT_EQ(counter(), "100/100");
    EXPECT_THAT(listed("QueryNo"), Each(BeginsWith("01-")));
    const QStringList titles = listed();
    EXPECT_EQ(QSet<QString>(titles.cbegin(), titles.cend()).size(), 100);

    // Refreshing keeps the current record, also where it lies behind the first packet.
    server.execute(Sql("update Doc set Title='改过的标题' where SerialNo=100"));
    click(main(), "BtnRefresh");
    EXPECT_EQ(dm().ClientDS1.text("Title"), "改过的标题");
    EXPECT_EQ(counter(), "100/100");
}

TEST_F(RecordList, ReportsAPacketThatFailsAndStopsACommandThatNeedsEveryRow)
{
    addRecords(100);
    logIn();
    listAllRecords();
    server.kill();

    press(grid(), Qt::Key_End);
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("获取后续记录失败")));
    EXPECT_EQ(held(), 40);
    click(main(), "ItemSeleAll");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("获取后续记录失败")));
    EXPECT_TRUE(grid().selectedRows().isEmpty());

    server.start();
    press(grid(), Qt::Key_End);
    EXPECT_EQ(held(), 80);
}

TEST_F(RecordList, FetchesNoRecordTwiceThatWasAddedWhileTheListWasOpen)
{
    addRecords(45);
    logIn();
    listAllRecords();

    dm().ClientDS1.append(); // stored at once, as a new record is
    addRecord({{"QueryNo", "01-99999"}, {"SerialNo", 1000}});
    EXPECT_EQ(server.count("Doc"), 47);
    press(grid(), Qt::Key_End);

    EXPECT_EQ(held(), 46);
    QStringList keys;
    for (const Record& row : dm().ClientDS1.records())
        keys << row.text("DocID");
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), 46);
    EXPECT_EQ(textOf(main(), "LabelCont").section('/', 1), "46");
}

TEST_F(RecordList, GivesANewRecordWhatTheSelectedNodeSaysAndStoresItAtOnce)
{
    addRecord({{"ClassCode", "01.02"}, {"QueryNo", "01.02-00007"}});
    addGroup("2008001");
    logIn();
    ClientDataSet& records = dm().ClientDS1;

    selectNode(lakeNode);
    records.append();
    const RowPacket stored = server.select(Sql("select * from DocInpt where DocID=?", records.integer("DocID")));
    ASSERT_EQ(stored.rows.size(), 1);
    for (const auto& [field, value] : {std::pair{"QueryNo", "01.02-00008"},
                                       {"ClassCode", "01.02"},
                                       {"DocType", "照片档案"},
                                       {"StatusName", "已归档"},
                                       {"ArchivesName", "系统管理员"}}) {
        EXPECT_EQ(records.text(field), value) << field;
        EXPECT_EQ(displayText(stored.value(0, QString(field))), value) << field;
    }
    EXPECT_EQ(counter(), "2/2");

    selectNode("2008");
    clickCell(main(), "DBGridGrp", 0, "GroupNo");
    records.append();
    EXPECT_EQ(records.text("GroupNo"), "2008001");
    EXPECT_EQ(server.value("select PhotoNum from DocGroup").toInt(), 1);
}

TEST_F(RecordList, SortsByAClickedTitleAndSwitchesTheDirectionOnTheNextClick)
{
    for (const char* title : {"乙", "甲", "丙"})
        addRecord({{"Title", title}});
    logIn();
    listAllRecords();
    EXPECT_THAT(listed(), ElementsAre("乙", "甲", "丙")); // by query number

    clickTitle(main(), "DBGridPhoto", "Title");
    EXPECT_THAT(listed(), ElementsAre("丙", "乙", "甲")); // by code point
    EXPECT_EQ(grid().horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    clickTitle(main(), "DBGridPhoto", "Title");
    EXPECT_THAT(listed(), ElementsAre("甲", "乙", "丙"));
    EXPECT_EQ(grid().horizontalHeader()->sortIndicatorSection(), grid().columnIndex("Title"));

    exitClient();
    EXPECT_EQ(IniFile().readString("DocInptFldOrd", "OrdField"), "Title");
    EXPECT_EQ(IniFile().readString("DocInptFldOrd", "Ord"), " DESC ");
    logIn();
    listAllRecords();
    EXPECT_THAT(listed(), ElementsAre("甲", "乙", "丙"));
}

TEST_F(RecordList, SelectsAllRecordsAndDeletesThemWithTheirFiles)
{
    addRecords(45);
    const qint64 first = server.value("select min(ID) from Doc").toLongLong();
    addAttachment(first, "a");
    addAttachment(first, "b");
    addAttachment(first + 44, "c");
    server.insert("DocVideoImg", {{"DocID", first + 1}, {"FileName", "200001\\frame.jpg"}});
    server.storeFile("200001\\frame.jpg", "d");
    logIn();
    listAllRecords();

    selectRecords({0, 1});
    click(main(), "ItemSeleRev");
    EXPECT_EQ(held(), 45);
    EXPECT_EQ(grid().selectedRows().size(), 43);
    click(main(), "ItemSeleAll");
    EXPECT_EQ(grid().selectedRows().size(), 45);
    user.answer(Answer::Yes);
    click(main(), "BtnDelete");

    EXPECT_THAT(user.takeShown(), ElementsAre("确认删除所选的45项记录？"));
    EXPECT_EQ(server.count("Doc"), 0);
    EXPECT_EQ(server.count("DocAttrib"), 0);
    EXPECT_EQ(server.count("DocVideoImg"), 0);
    EXPECT_THAT(server.storedFiles(), IsEmpty());
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_EQ(counter(), "0/0");
    EXPECT_FALSE(isAvailable(main(), "BtnDelete"));
    EXPECT_FALSE(main().commands().action("ItemWord")->isEnabled());
}

TEST_F(RecordList, TakesNoOtherInputWhileDeletingAndKeepsTheRecordsNotReachedWhenCancelled)
{
    addRecords(30);
    logIn();
    listAllRecords();
    click(main(), "ItemSeleAll");

    bool listUsable = true;
    QTimer canceller;
    canceller.callOnTimeout([&] {
        auto* progress = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!progress || server.count("Doc") > 25)
            return;
        listUsable = isAvailable(main(), "BtnRefresh") || isAvailable(main(), "DBGridPhoto");
        canceller.stop();
        click(*progress, "BtnCancel");
    });
    canceller.start();
    user.answer(Answer::Yes);
    click(main(), "BtnDelete");

    EXPECT_FALSE(listUsable);
    EXPECT_THAT(server.count("Doc"), AllOf(Gt(0), Le(25)));
    EXPECT_EQ(held(), server.count("Doc"));
    EXPECT_TRUE(grid().selectedRows().isEmpty());
    user.takeShown();
}

TEST_F(RecordList, KeepsTheFilesOfARecordWhoseRowCouldNotBeDeleted)
{
    addRecords(3);
    const qint64 first = server.value("select min(ID) from Doc").toLongLong();
    const QString gone = addAttachment(first, "a");
    const QString kept = addAttachment(first + 1, "b");
    server.database().driver().runScript("create trigger KeepTheSecond before delete on Doc when old.Title='照片2' "
                                         "begin select raise(abort, '档案被锁定'); end");
    logIn();
    listAllRecords();

    selectRecords({0, 1, 2});
    user.answer(Answer::Yes);
    click(main(), "BtnDelete");

    EXPECT_THAT(user.takeShown(),
                ElementsAre("确认删除所选的3项记录？", AllOf(HasText("删除失败"), HasText("档案被锁定"))));
    EXPECT_THAT(server.column("select Title from Doc order by ID"), ElementsAre("照片2", "照片3"));
    EXPECT_THAT(server.storedFiles(), ElementsAre(kept));
    EXPECT_THAT(listed(), ElementsAre("照片2", "照片3"));

    user.answer(Answer::No);
    press(grid(), Qt::Key_Delete);
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("确认删除检索号为“01-0000")));
    press(find(main(), "DocTree"), Qt::Key_Delete);
    EXPECT_THAT(user.takeShown(), IsEmpty());
    EXPECT_EQ(server.count("Doc"), 2);
}

TEST_F(RecordList, LetsAVolumeOrGroupGoOnlyWhenNoRecordHasItsNumber)
{
    addVolume("P00001");
    addVolume("P00002");
    addGroup("2008001");
    const qint64 emptyGroup = addGroup("2008002");
    addRecord({{"DocmNo", "P00001"}, {"GroupNo", "2008001"}});
    server.storeFile("200001\\plan.doc", "plan");
    server.insert("DocGroupDoc", {{"GroupID", emptyGroup}, {"Ord", 1}, {"FileName", "200001\\plan.doc"}});
    logIn();

    selectNode("照片卷");
    user.answer(Answer::Yes);
    click(main(), "BtnDeleteDocm");
    EXPECT_THAT(user.takeShown(), ElementsAre("确认删案卷号为“P00001”的记录？", "该卷内有记录，不能删除！"));
    clickCell(main(), "DBGridDocm", 1, "DocmNo");
    user.answer(Answer::Yes);
    click(main(), "BtnDeleteDocm");
    EXPECT_THAT(server.column("select DocmNo from DocDocm"), ElementsAre("P00001"));

    selectNode("2008");
    user.answer(Answer::Yes);
    click(main(), "BtnDeleteGrp");
    EXPECT_THAT(user.takeShown(), ElementsAre("确认删案卷号为“P00002”的记录？", "确认删案组号为“2008001”的记录？",
                                              "该档案组内有记录，不能删除！"));
    clickCell(main(), "DBGridGrp", 1, "GroupNo");
    user.answer(Answer::Yes);
    click(main(), "BtnDeleteGrp");
    EXPECT_THAT(server.column("select GroupNo from DocGroup"), ElementsAre("2008001"));
    EXPECT_EQ(server.count("DocGroupDoc"), 0);
    EXPECT_THAT(server.storedFiles(), IsEmpty());
    EXPECT_EQ(server.count("Doc"), 1);
}

TEST_F(RecordList, FollowsTheVolumeOrGroupThatTheTreeAndTheListsChoose)
{
    addVolume("P00001");
    addVolume("P00002");
    addGroup("2008001");
    addRecord({{"Title", "卷一"}, {"DocmNo", "P00001"}});
    addRecord({{"Title", "卷二"}, {"DocmNo", "P00002"}});
    addRecord({{"Title", "组"}, {"GroupNo", "2008001"}});
    logIn();

    selectNode("照片卷");
    EXPECT_TRUE(find(main(), "PanelDoc").isVisible());
    EXPECT_THAT(columnTexts(main(), "DBGridDocm", "DocmNo"), ElementsAre("P00001", "P00002"));
    EXPECT_THAT(listed(), ElementsAre("卷一"));
    clickCell(main(), "DBGridDocm", 1, "DocmNo");
    EXPECT_THAT(listed(), ElementsAre("卷二"));

    selectNode("2008");
    EXPECT_THAT(columnTexts(main(), "DBGridGrp", "GroupNo"), ElementsAre("2008001"));
    clickCell(main(), "DBGridGrp", 0, "GroupNo");
    EXPECT_THAT(listed(), ElementsAre("组"));
}

TEST_F(RecordList, SwitchingThePageOfVolumesAndGroupsSelectsTheirNode)
{
    addVolume("P00001");
    logIn();

    click(main(), "tsDocm");
    EXPECT_EQ(main().tree().currentItem()->text(0), "照片卷");
    EXPECT_THAT(columnTexts(main(), "DBGridDocm", "DocmNo"), ElementsAre("P00001"));
    click(main(), "tsGrp");
    EXPECT_EQ(main().tree().currentItem()->text(0), "全部组"); // there is no year yet
    EXPECT_THAT(columnTexts(main(), "DBGridGrp", "GroupNo"), IsEmpty());
}

} // namespace
} // namespace orvane::test
