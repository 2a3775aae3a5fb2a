#include "tests/support/documents.h"

#include "client/core/exports/grid_export.h"
#include "tests/client/exports/export_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;

class DocumentExport : public ExportTest {};

TEST_F(DocumentExport, WritesTheSelectedRecordsUnderTheGridsCaptions)
{
    addRecords(45); // more than one packet
    logInAndSelectAll();
    main().records().grid().setColumns(
        {{"Title", "题名", 200}, {"QueryNo", "档案号", 100}, {"PicMan", "摄影 者", 100}});

    exportTo(folder + "/all.xml", "ItemXML");
    EXPECT_EQ(xpath(folder + "/all.xml", "count(//照片档案记录/记录)"), "45");
    EXPECT_EQ(xpath(folder + "/all.xml", "//记录[题名='照片45']/档案号"), "01-00045");

    selectRecords({0, 2});
    const QStringList titles = listed();
    const QStringList numbers = listed("QueryNo");
    exportTo(folder + "/two.xls", "ItemExcel");
    EXPECT_EQ(readWorkbook(folder + "/two.xls").first().rows, (QList<QStringList>{{"照片档案记录", "", ""},
                                                                                  {"题名", "档案号", "摄影 者"},
                                                                                  {titles[0], numbers[0], " "},
                                                                                  {titles[2], numbers[2], " "},
                                                                                  {"", "", ""},
                                                                                  {"记录数：2", "", ""}}));

    main().records().grid().clearSelection();
    exportTo(folder + "/current.doc", "ItemWord");
    EXPECT_EQ(readFile(folder + "/current.doc").count("\\row"), 2);
    EXPECT_THAT(readFile(folder + "/current.doc"), HasText(numbers[2]));
    EXPECT_THAT(user.shown(), ElementsAre("文档保存成功！", "文档保存成功！", "文档保存成功！"));
}

TEST_F(DocumentExport, WritesEveryGroup)
{
    addGroup("2008001");
    addGroup("2008002");
    logIn();
    main().groups().DoSQL({});

    exportTo(folder + "/groups.doc", "ItemOutGrp");

    EXPECT_THAT(readFile(folder + "/groups.doc"), AllOf(HasText("2008001"), HasText("2008002"), HasText("?2\\par}")));
}

TEST_F(DocumentExport, AnnouncesOnlyASaveThatHappened)
{
    addRecords(3);
    logInAndSelectAll();

    exportTo(folder + "/missing/a.xls", "ItemExcel");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("无法写入文件")));

    user.answerFiles({});
    click(main(), "ItemWord");
    cancelWhen([] { return true; });
    click(main(), "ItemXML");
    EXPECT_THAT(user.shown(), IsEmpty());
}

TEST_F(DocumentExport, NamesTheRecordWhoseTextIsTooLongForExcel)
{
    addRecords(2);
    addRecord({{"Content", QString(32768, QChar(u'长'))}}); // 照片3
    logInAndSelectAll();
    main().records().grid().setColumns({{"Title", "题名", 200}, {"Content", "内容", 200}});

    click(main(), "ItemExcel"); // refused before a file is asked for
    EXPECT_THAT(user.takeShown(), ElementsAre(AllOf(HasText("01-00003"), HasText("“长长长"))));
}

TEST(GridExport, StopsAtTheRowCountAndGivesTimesOfDay)
{
    ScriptedUser user;
    const QDateTime morning(QDate(2005, 3, 7), QTime(9, 5, 0));
    ClientDataSet rows;
    rows.open(RowPacket{{{"FromTime", FieldType::DateTime}, {"GenDate", FieldType::DateTime}},
                        {{morning, morning}, {{}, {}}, {morning, morning}}});
    DataGrid grid("grid", rows, {{"FromTime", "开始"}, {"GenDate", "日期"}});

    user.answerFile(scratchPath("a.xls"));
    client::GeneratExecel(grid, 2, false, "合计", "日志");

    EXPECT_EQ(readWorkbook(scratchPath("a.xls")).first().rows.sliced(2),
              (QList<QStringList>{{"9:05:00", "2005.03.07 09:05:00"}, {" ", " "}, {"", ""}, {"合计", ""}}));
}

} // namespace
} // namespace orvane::test
