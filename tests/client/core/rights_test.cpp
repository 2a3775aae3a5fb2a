#include "database/engine/driver.h"
#include "tests/client/support/client_fixture.h"

#include <QMenu>

namespace orvane::test {
namespace {

using namespace testing;

class MenuRights : public ClientTest {
protected:
    bool offered(const QString& item) const { return main().commands().isOffered(item); }
    bool enabled(const QString& item) const { return main().commands().action(item)->isEnabled(); }

    /// Whether the rights leave the button on its tool bar, which may be on a page that is not shown.
    bool onToolBar(const QString& button) const
    {
        const QWidget& control = find(main(), button);
        return control.isVisibleTo(control.parentWidget()) && control.isEnabled();
    }

    /// What the right mouse button offers over the grid, as the user sees it.
    QStringList popupItems(const QString& menu) const
    {
        QStringList captions;
        for (const QAction* item : find<QMenu>(main(), menu).actions()) {
            if (item->isVisible() && !item->isSeparator())
                captions << item->text();
        }
        return captions;
    }

    static inline const QStringList topItems = {"ItemExit",        "ItemOperat",   "ItemDocmOperat",
                                                "ItemGroupOperat", "ItemTools",    "ItemUser",
                                                "ItemDownLoad",    "ItemMaintain", "ItemHelp"};
    static inline const QStringList taggedButtons = {"BtnNew",       "BtnEdit",   "BtnDelete",   "BtnRefresh",
                                                     "BtnQuery",     "BtnStatic", "BtnOutPut",   "BtnNewDocm",
                                                     "BtnQueryDocm", "BtnNewGrp", "BtnDeleteGrp"};
};

TEST_F(MenuRights, ShowARestrictedUserOnlyTheGrantedCommandsAndTheUntaggedOnes)
{
    addRecords(2);
    logInAs({.tags = {101, 103, 104, 108, 110, 601}, .flags = {"bDelete"}});
    listAllRecords();

    for (const QString& item : topItems)
        EXPECT_TRUE(main().commands().action(item)->isVisible()) << item.toStdString();
    for (const char* item : {"ItemNew", "ItemDelete", "ItemRefresh", "ItemNewDocm", "ItemToolBar", "ItemThumbNail",
                             "ItemHelpAbout", "ItemWord", "ItemPrnAllTxtPrn"})
        EXPECT_TRUE(offered(item)) << item;
    for (const char* item : {"ItemEdit", "ItemQuery", "ItemDocm", "ItemEditDocm", "ItemNewGrp", "ItemUserMana",
                             "ItemUserPassword", "ItemDocInfo", "ItemSysHost", "ItemDownLoadAsk"})
        EXPECT_FALSE(offered(item)) << item;
    for (const QString& button : taggedButtons) {
        const bool granted = button == "BtnNew" || button == "BtnDelete" || button == "BtnRefresh"
                             || button == "BtnOutPut" || button == "BtnNewDocm";
        EXPECT_EQ(onToolBar(button), granted) << button.toStdString();
    }
    EXPECT_THAT(popupItems("PopupMenuPhoto"), ElementsAre("新增[&N]", "删除[&D]", "刷新[&R]", "打印[&P]", "输出[&W]"));

    // Without the album right, no file output or album; without the print right, only the text print.
    EXPECT_FALSE(offered("ItemSaveOutDoc"));
    EXPECT_FALSE(offered("ItemAlbumDoc"));
    EXPECT_TRUE(enabled("ItemPrnAllTxtPrn"));
    EXPECT_FALSE(enabled("ItemPrnAllImgPrn"));
    EXPECT_FALSE(enabled("ItemPrnCurStdPrn"));
    EXPECT_FALSE(isAvailable(main(), "BtnImgCap"));
}

TEST_F(MenuRights, HideEveryTaggedCommandOfAUserWithoutRights)
{
    logInAs({.tags = {}, .flags = {"bPrnImg", "bPhotoBook", "bEditImg"}});

    for (const QString& button : taggedButtons)
        EXPECT_FALSE(onToolBar(button)) << button.toStdString();
    EXPECT_THAT(popupItems("PopupMenuPhoto"), IsEmpty());
    EXPECT_TRUE(offered("ItemToolBar"));
    EXPECT_TRUE(offered("ItemHelpAbout"));
    EXPECT_TRUE(isAvailable(main(), "BtnImgCap"));
}

TEST_F(MenuRights, HideEveryTaggedCommandWhenTheRightsCannotBeRead)
{
    server.database().driver().runScript("drop view StaffRightMenu");

    logInAs({.tags = {101, 102, 103, 601, 701}});

    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("运行时打开表")));
    for (const QString& button : taggedButtons)
        EXPECT_FALSE(onToolBar(button)) << button.toStdString();
    EXPECT_FALSE(offered("ItemNew"));
    EXPECT_TRUE(offered("ItemExit"));
}

TEST_F(MenuRights, LeaveEveryCommandToTheSystemsOwnUsers)
{
    addRecords(1);
    logIn();
    listAllRecords();

    for (const QString& button : taggedButtons) {
        const bool needsAGroup = button == "BtnDeleteGrp";
        EXPECT_EQ(onToolBar(button), !needsAGroup) << button.toStdString();
    }
    for (const char* item : {"ItemUserMana", "ItemSysHost", "ItemSaveOutDoc", "ItemAlbumDoc", "ItemDownLoadAsk"})
        EXPECT_TRUE(offered(item)) << item;
    EXPECT_TRUE(enabled("ItemPrnAllImgPrn"));
}

} // namespace
} // namespace orvane::test
