#include "client/archive/binding/binding_rules.h"
#include "client/core/data/data_module.h"
#include "tests/client/entry/entry_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;
using client::nextNumber;
using client::volumeBinding;

class Volumes : public EntryTest {
protected:
    using EntryTest::EntryTest;

    QStringList numbersOf(const QString& table, const QString& field = "DocmNo")
    {
        return server.column(Sql("select " + field + " from " + table + " order by ID"));
    }

    /// Opens the editor on the photo volumes.
    Form& editVolumes()
    {
        selectNode("照片卷");
        click(main(), "BtnEditDocm");
        return window("FormDocDocmInpt");
    }
};

TEST_F(Volumes, NumbersEachTypeOnFromItsLargestNumber)
{
    addVolume("P00009");
    addVolume("V00123", {{"DocmType", "V"}});
    addVolume("A00001", {{"DocmType", "O"}}); // a number that another type holds is passed over
    logIn();

    EXPECT_EQ(nextNumber(volumeBinding, "P", "P00001"), "P00010");
    EXPECT_EQ(nextNumber(volumeBinding, "V", "V00001"), "V00124");
    EXPECT_EQ(nextNumber(volumeBinding, "A", "A00001"), "A00002");
    EXPECT_EQ(nextNumber(volumeBinding, "", "00001"), "00001");
}

TEST_F(Volumes, BindsTheSelectedRecordsIntoANewVolume)
{
    addRecords(3);
    addRecord({{"Title", "别的"}});
    logIn();
    listAllRecords();
    selectRecords({0, 1, 2});

    user.onDialog("FormDocmNoInpt", [this](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "lbDocType"), client::PhotoDocType);
        EXPECT_EQ(textOf(dialog, "cbDocmNo"), "P00001");
        click(dialog, "BtnOK");
        EXPECT_THAT(user.takeShown(), ElementsAre("案卷名没有输入！"));
        enter(dialog, "edDocmName", "第'一\"卷");
        enter(dialog, "edStorePlace", "库房\\甲");
        user.answer(Answer::Yes);
        click(dialog, "BtnOK");
    });
    click(main(), "BtnDocm");

    EXPECT_THAT(user.takeShown(), ElementsAre("输入的案卷号不存在，是否组成新卷？"));
    EXPECT_EQ(server.value("select DocmName from DocDocm where DocmNo='P00001'"), "第'一\"卷");
    EXPECT_EQ(server.value("select StorePlace from DocDocm where DocmNo='P00001'"), "库房\\甲");
    EXPECT_EQ(server.count("Doc", equals("DocmNo", "P00001")), 3);
    EXPECT_EQ(server.count("Doc", equals("Title", "别的")), 1);
    EXPECT_EQ(server.count("Doc", allOf({equals("Title", "别的"), equals("DocmNo", "")})), 1);
}

TEST_F(Volumes, RefusesRecordsOfDifferentTypes)
{
    addRecord();
    addRecord({{"DocType", "视频档案"}});
    logIn();
    listAllRecords();
    selectRecords({0, 1});

    click(main(), "BtnDocm");

    EXPECT_THAT(user.takeShown(), ElementsAre("所选记录的档案类型不相同，不能组成一卷"));
}

TEST_F(Volumes, FindsATypedNumberOfAnyTypeInTheArchive)
{
    addVolume("V00001", {{"DocmType", "V"}, {"DocmName", "录像"}});
    addRecord();
    logIn();
    listAllRecords();

    user.onDialog("FormDocmNoInpt", [](QWidget& dialog) {
        enter(dialog, "cbDocmNo", "V00001");
        EXPECT_EQ(textOf(dialog, "edDocmName"), "录像");
        click(dialog, "BtnOK");
    });
    click(main(), "BtnDocm");

    EXPECT_EQ(server.count("DocDocm"), 1);
    EXPECT_EQ(server.count("Doc", equals("DocmNo", "V00001")), 1);
}

TEST_F(Volumes, RefusesANewNumberThatAnotherClientTookMeanwhile)
{
    addRecord();
    logIn();
    listAllRecords();

    user.onDialog("FormDocmNoInpt", [this](QWidget& dialog) {
        enter(dialog, "edDocmName", "我的卷");
        addVolume("P00001", {{"DocmName", "别人的卷"}});
        click(dialog, "BtnOK");
        EXPECT_THAT(user.takeShown(), ElementsAre("案卷号已存在！"));
        EXPECT_EQ(textOf(dialog, "edDocmName"), "别人的卷");
        click(dialog, "BtnCancel");
    });
    click(main(), "BtnDocm");

    EXPECT_EQ(server.count("DocDocm"), 1);
    EXPECT_EQ(server.count("Doc", equals("DocmNo", "")), 1);
}

TEST_F(Volumes, RenumberingMovesTheRecordsAndRefusesATakenNumber)
{
    addVolume("P00003", {{"DocmName", "三"}});
    addVolume("P00005", {{"DocmName", "五"}});
    addRecords(2, {{"DocmNo", "P00003"}});
    addRecord({{"DocmNo", "P00005"}});
    logIn();
    Form& editor = editVolumes();
    ASSERT_EQ(textOf(editor, "edDocmNo"), "P00003");

    enter(editor, "edDocmNo", "P00005");
    EXPECT_THAT(user.takeShown(), ElementsAre("案卷号已存在！"));
    EXPECT_EQ(textOf(editor, "edDocmNo"), "P00003");
    EXPECT_THAT(numbersOf("DocDocm"), ElementsAre("P00003", "P00005"));

    enter(editor, "edDocmNo", "P00007");
    EXPECT_THAT(numbersOf("DocDocm"), ElementsAre("P00007", "P00005"));
    EXPECT_THAT(numbersOf("Doc"), ElementsAre("P00007", "P00007", "P00005"));
    EXPECT_THAT(listed("DocmNo"), ElementsAre("P00007", "P00007"));

    enter(editor, "edDocmNo", "");
    EXPECT_THAT(user.takeShown(), ElementsAre("案卷号不能修改为空！"));
    EXPECT_EQ(textOf(editor, "edDocmNo"), "P00007");
    click(editor, "BtnExit");
    EXPECT_FALSE(isOpen("FormDocDocmInpt"));
    EXPECT_THAT(numbersOf("DocDocm"), ElementsAre("P00007", "P00005"));
}

TEST_F(Volumes, RenumberingAVolumeWithoutNumberMovesNoRecord)
{
    addVolume("", {{"DocmName", "无号"}});
    addRecord();
    logIn();
    Form& editor = editVolumes();

    enter(editor, "edDocmNo", "P00001");

    EXPECT_EQ(server.count("DocDocm", equals("DocmNo", "P00001")), 1);
    EXPECT_EQ(server.count("Doc", equals("DocmNo", "")), 1);
}

TEST_F(Volumes, ANewVolumeWhoseNumberAnotherTookIsRefusedClearly)
{
    addVolume("P00002");
    logIn();
    Form& editor = editVolumes();

    click(editor, "BtnNewDocm");
    EXPECT_EQ(textOf(editor, "edDocmNo"), "P00003");
    enter(editor, "edDocmNo", "P00002");
    EXPECT_THAT(user.takeShown(), ElementsAre("案卷号已存在！"));
    EXPECT_EQ(textOf(editor, "edDocmNo"), "P00003");
    enter(editor, "edDocmName", "新卷");
    addVolume("P00003", {{"DocmName", "另一个客户端的卷"}});
    click(editor, "BtnSaveDocm");

    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("案卷号已存在")));
    EXPECT_EQ(server.value("select DocmName from DocDocm where DocmNo='P00003'"), "另一个客户端的卷");
    enter(editor, "edDocmNo", "P00004");
    click(editor, "BtnSaveDocm");
    EXPECT_EQ(server.value("select DocmName from DocDocm where DocmNo='P00004'"), "新卷");
}

TEST_F(Volumes, InsistsOnNumberNameAndTypeWhenTheOptionIsOn)
{
    logIn();
    client::MustInput = true;
    selectNode("照片卷");
    click(main(), "BtnNewDocm");
    Form& editor = window("FormDocDocmInpt");

    click(editor, "BtnExit");
    EXPECT_THAT(user.takeShown(), ElementsAre("下列必须输入的输入项目没有输入：\r\n案卷名;"));
    EXPECT_TRUE(isOpen("FormDocDocmInpt"));
    EXPECT_EQ(server.count("DocDocm"), 0);
}

/// Unique numbers and the one writer are the database's: the same on the other engine.
class VolumesOnPostgreSQL : public Volumes {
protected:
    VolumesOnPostgreSQL()
        : Volumes(db::Engine::PostgreSQL)
    {
    }
};

TEST_F(VolumesOnPostgreSQL, RenumbersInOneTransactionAndRefusesATakenNumber)
{
    addVolume("P00003");
    addVolume("P00005");
    addRecords(2, {{"DocmNo", "P00003"}});
    logIn();
    Form& editor = editVolumes();

    enter(editor, "edDocmNo", "P00005");
    EXPECT_THAT(user.takeShown(), ElementsAre("案卷号已存在！"));
    enter(editor, "edDocmNo", "P00007");
    EXPECT_THAT(numbersOf("Doc"), ElementsAre("P00007", "P00007"));

    click(editor, "BtnNewDocm");
    addVolume("P00008");
    enter(editor, "edDocmName", "新卷");
    click(editor, "BtnSaveDocm");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("案卷号已存在")));
    EXPECT_EQ(server.count("DocDocm"), 3);
}

} // namespace
} // namespace orvane::test
