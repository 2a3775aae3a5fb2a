#include "platform/base/ini_file.h"
#include "platform/widgets/data_grid.h"
#include "tests/client/support/client_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;

class FieldCaptions : public ClientTest {
protected:
    QStringList titles(const QString& grid = "DBGridPhoto") const
    {
        QStringList captions;
        for (const GridColumn& column : find<DataGrid>(main(), grid).columns())
            captions << column.caption;
        return captions;
    }
};

TEST_F(FieldCaptions, LetTheUserChooseAndOrderTheColumnsOfAList)
{
    server.execute(Sql("update DocCommFld set IsUsed=? where SurName=?", false, "Duty"));
    logIn();
    ASSERT_THAT(titles(), ElementsAre("档案号", "分类名", "题名", "载体形态"));

    user.onDialog("FromQrySeleFields", [](QWidget& dialog) {
        EXPECT_THAT(itemsOf(dialog, "DstList"), ElementsAre("档案号", "分类名", "题名", "载体形态"));
        EXPECT_THAT(itemsOf(dialog, "SrcList"),
                    AllOf(Contains("摄影者"), Not(Contains("责任者")), Not(Contains("题名"))));
        choose(dialog, "SrcList", "摄影者");
        click(dialog, "IncludeBtn");
        choose(dialog, "DstList", "载体形态");
        click(dialog, "ExcludeBtn");
        choose(dialog, "DstList", "题名");
        click(dialog, "UpBtn");
        click(dialog, "UpBtn");
        click(dialog, "OKBtn");
    });
    click(main(), "BtnSetListItem");

    EXPECT_THAT(titles(), ElementsAre("题名", "档案号", "分类名", "摄影者"));
    const IniFile settings;
    EXPECT_EQ(settings.readString("DocInptFld", "FieldName0"), "Title");
    EXPECT_EQ(settings.readString("DocInptFld", "FieldName3"), "PicMan");
    EXPECT_FALSE(settings.hasSection("DocInptFldWidth"));

    user.onDialog("FromQrySeleFields", [](QWidget& dialog) {
        click(dialog, "ExcAllBtn");
        EXPECT_FALSE(isAvailable(dialog, "ExcludeBtn"));
        click(dialog, "OKBtn");
        click(dialog, "CancelBtn");
    });
    click(main(), "BtnSetListItem");
    EXPECT_THAT(user.takeShown(), ElementsAre("所选的显示列表项不能为空!"));
    EXPECT_THAT(titles(), ElementsAre("题名", "档案号", "分类名", "摄影者"));

    exitClient();
    logIn();
    EXPECT_THAT(titles(), ElementsAre("题名", "档案号", "分类名", "摄影者"));
}

TEST_F(FieldCaptions, OfferTheFixedColumnsOfVolumes)
{
    logIn();
    selectNode("照片卷");
    user.onDialog("FromQrySeleFields", [](QWidget& dialog) {
        EXPECT_THAT(itemsOf(dialog, "SrcList"),
                    UnorderedElementsAre("开始时间", "结束时间", "存放位置", "备注", "录入时间", "录入者"));
        click(dialog, "IncAllBtn");
        click(dialog, "OKBtn");
    });
    click(main(), "BtnSetFldDocm");
    EXPECT_THAT(titles("DBGridDocm"), SizeIs(9));
}

TEST_F(FieldCaptions, AreRenamedInTheirEditorAndRelabelTheRecordList)
{
    logIn();
    const auto renameTitle = [&](const QString& caption, const QString& button) {
        user.onDialog("FormDocCommFld", [=](QWidget& dialog) {
            clickCell(dialog, "DBGridEh1", 0, "DisName");
            type(dialog, "DBGridEh1", caption);
            click(dialog, button);
        });
        click(main(), "ItemDocCommFld");
        return server.value("select DisName from DocCommFld where SurName='Title'").toString();
    };

    EXPECT_EQ(renameTitle("标题", "BtnOK"), "标题");
    EXPECT_THAT(titles(), Contains("标题"));
    EXPECT_EQ(renameTitle("不存", "BtnCancel"), "标题");
}

TEST_F(FieldCaptions, SwitchOnAndOffOnlyTheFieldsThatTheArchiveMayChange)
{
    logIn();
    user.onDialog("FormDocCommFld", [](QWidget& dialog) {
        EXPECT_THAT(columnTexts(dialog, "DBGridEh1", "ID"), SizeIs(32));
        for (const int row : {0, 28}) // Title, which stays in use, and Comm1
            clickCell(dialog, "DBGridEh1", row, "IsUsed");
        clickCell(dialog, "DBGridEh1", 0, "IsUsed");
        press(find(dialog, "DBGridEh1"), Qt::Key_Space);
        click(dialog, "BtnOK");
    });
    click(main(), "ItemDocCommFld");

    EXPECT_THAT(server.column("select SurName from DocCommFld where IsUsed=0 order by ID"), ElementsAre("Comm1"));
}

} // namespace
} // namespace orvane::test
