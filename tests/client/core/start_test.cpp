#include "client/core/common/globals.h"
#include "client/core/login/login_dialog.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/data_grid.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/test_relay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSplitter>

namespace orvane::test {
namespace {

using namespace testing;

QString settingsFile()
{
    return settingsFolder() + '/' + IniFileName;
}

/// The login dialog on its own, as the program shows it before the main window.
class Login : public Test {
protected:
    /// Runs the dialog; `steps` fill it in and press its buttons. Gives whether it accepted a user.
    bool runLogin(const std::function<void(QWidget&)>& steps)
    {
        user.onDialog("FormLogin", steps);
        return client::TFormLogin().showModal();
    }

    ScriptedUser user;
    TestServer server;
    client::Tdm dataModule;
};

TEST_F(Login, RefusesUnknownNamesAndWrongPasswordsAndGivesUpAfterTheThirdTry)
{
    server.addUser({.loginName = "clerk", .password = "right", .name = "办事员"});

    const bool accepted = runLogin([&](QWidget& dialog) {
        type(dialog, "edServer", server.address());
        type(dialog, "cbLoginName", "");
        click(dialog, "OKBtn"); // no name: no try
        for (const auto& [name, password] : {std::pair{"nobody", "right"}, {"clerk", "wrong"}, {"clerk", "Right"}}) {
            type(dialog, "cbLoginName", name);
            type(dialog, "edPassword", password);
            click(dialog, "OKBtn");
        }
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_FALSE(accepted);
    EXPECT_THAT(user.shown(),
                ElementsAre("登录名不能为空。", "登录名不存在。", "登录口令不正确。", "登录口令不正确。"));
    EXPECT_FALSE(IniFile().hasSection("CurUser"));
}

TEST_F(Login, FillsInTheUserAndRemembersTheLogonButNoPasswordThatWasNotToBeKept)
{
    server.addUser(
        {.loginName = "clerk", .password = "right", .name = "一个名字很长很长的办事员", .flags = {"bPrnImg"}});
    const auto logIn = [&](bool keepPassword) {
        return runLogin([&](QWidget& dialog) {
            type(dialog, "edServer", server.address());
            type(dialog, "cbLoginName", "clerk");
            type(dialog, "edPassword", "right");
            if (find<QCheckBox>(dialog, "ckSavePassword").isChecked() != keepPassword)
                click(dialog, "ckSavePassword");
            click(dialog, "OKBtn");
        });
    };

    ASSERT_TRUE(logIn(true));
    EXPECT_EQ(client::LoginUser.UserName, "一个名字很长很长的办"); // 20 bytes
    EXPECT_EQ(client::LoginUser.UserLevel, 1);
    EXPECT_TRUE(client::LoginUser.bPrnImg);
    EXPECT_FALSE(client::LoginUser.bDelete);
    EXPECT_THAT(readFile(settingsFile()), Not(HasText("right")));
    EXPECT_EQ(QFile::permissions(settingsFile()) & 0x0077, 0) << "only its owner reads it";
    EXPECT_THAT(readTextLines(client::AppPath() + "/UserList.txt"), ElementsAre("clerk"));
    runLogin([&](QWidget& dialog) {
        EXPECT_THAT(itemsOf(dialog, "cbLoginName"), ElementsAre("clerk"));
        EXPECT_EQ(textOf(dialog, "edServer"), server.address());
        EXPECT_EQ(textOf(dialog, "cbLoginName"), "clerk");
        EXPECT_EQ(textOf(dialog, "edPassword"), "right");
        click(dialog, "CancelBtn");
    });

    dataModule.DComCont.close();
    ASSERT_TRUE(logIn(false));
    EXPECT_THAT(readFile(settingsFile()), Not(HasText("\nPassword=")));
    runLogin([&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "cbLoginName"), "clerk");
        EXPECT_EQ(textOf(dialog, "edPassword"), "");
        EXPECT_EQ(dialog.focusWidget(), &find(dialog, "edPassword"));
        click(dialog, "CancelBtn");
    });
}

TEST_F(Login, StaysOpenWhenTheServerCannotBeReachedAndTellsSoWithinSeconds)
{
    TestRelay silentNetwork(server.port());
    silentNetwork.fallSilent();
    QElapsedTimer waited;

    const bool accepted = runLogin([&](QWidget& dialog) {
        type(dialog, "cbLoginName", "admin");
        for (const QString& address : {QString("127.0.0.1:1"), QString("nosuch.invalid"), silentNetwork.address()}) {
            type(dialog, "edServer", address);
            type(dialog, "edPassword", adminPassword);
            waited.start();
            click(dialog, "OKBtn");
            EXPECT_LT(waited.elapsed(), 10'000) << address.toStdString();
            EXPECT_THAT(user.takeShown(), ElementsAre(BeginsWith("无法与服务器建立连接！")));
        }
        type(dialog, "edServer", server.address());
        type(dialog, "edPassword", adminPassword);
        click(dialog, "OKBtn");
    });

    EXPECT_TRUE(accepted);
}

TEST_F(Login, ConnectsWithTheAccountOfTheSecondDialogAndKeepsItsPasswordScrambled)
{
    QProcess addAccount;
    addAccount.setProcessEnvironment(environmentWithoutDisplay(server.home()));
    addAccount.start(builtProgram("Kelvaro"), {"--add-account", "office"});
    addAccount.write("door,key\n");
    addAccount.closeWriteChannel();
    ASSERT_TRUE(addAccount.waitForFinished());
    ASSERT_EQ(addAccount.exitCode(), 0);

    const bool accepted = runLogin([&](QWidget& dialog) {
        type(dialog, "edServer", server.address());
        type(dialog, "cbLoginName", "admin");
        type(dialog, "edPassword", adminPassword);
        click(dialog, "OKBtn");
        EXPECT_THAT(user.takeShown(), ElementsAre(AllOf(BeginsWith("无法与服务器建立连接！"), HasText("拒绝访问"))));

        user.onDialog("FormLoginServer", [](QWidget& logon) {
            EXPECT_TRUE(find<QRadioButton>(logon, "rd1").isChecked());
            EXPECT_FALSE(isAvailable(logon, "edLogonName"));
            click(logon, "rd2");
            type(logon, "edLogonName", "office");
            type(logon, "edLogonPass", "door,key");
            click(logon, "OKBtn");
        });
        click(dialog, "BtnSeleUser");
        click(dialog, "OKBtn");
    });

    ASSERT_TRUE(accepted);
    EXPECT_EQ(IniFile().readInt("ServerLogon", "LogonMode"), 1);
    EXPECT_THAT(readFile(settingsFile()), AllOf(HasText("office"), Not(HasText("door"))));
    runLogin([&](QWidget& dialog) {
        user.onDialog("FormLoginServer", [](QWidget& logon) {
            EXPECT_TRUE(find<QRadioButton>(logon, "rd2").isChecked());
            EXPECT_EQ(textOf(logon, "edLogonName"), "office");
            EXPECT_EQ(textOf(logon, "edLogonPass"), "door,key");
            click(logon, "CancelBtn");
        });
        click(dialog, "BtnSeleUser");
        click(dialog, "CancelBtn");
    });
}

class Start : public ClientTest {};

TEST_F(Start, OpensTheMainWindowWithEmptyListsAndTheUsersName)
{
    addRecords(3);
    logIn();

    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().windowTitle(), client::SysCaption);
    EXPECT_EQ(textOf(main(), "lbUserName"), "系统管理员");
    EXPECT_EQ(textOf(main(), "LabelCont"), "0/0");
    EXPECT_TRUE(dm().ClientDS1.isOpen());
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_FALSE(isAvailable(main(), "BtnEdit"));
    EXPECT_FALSE(isAvailable(main(), "BtnDelete"));
    EXPECT_TRUE(isAvailable(main(), "BtnNew"));
    EXPECT_EQ(main().size(), QSize(886, 600));
}

TEST_F(Start, TakesTheDefaultsFromADamagedSettingsFileAndRepairsIt)
{
    constexpr char damaged[] = "[WinStatus\nWidth=\xff\xfe\0\0\n[DocInptFld]\nFieldName0=\"Title\n"
                               "[Ime\nAutoSet=yes\n=\n\x01\x02";
    replaceFile(ensureFolder(settingsFolder()) + "/" + IniFileName, QByteArray(damaged, sizeof damaged - 1));
    logIn();

    EXPECT_EQ(main().size(), QSize(886, 600));
    EXPECT_FALSE(client::UseAutoIme);
    EXPECT_EQ(client::AutoImeName, "智能ABC输入法");
    EXPECT_THAT(columnTexts(main(), "DBGridPhoto", "QueryNo"), IsEmpty()); // the default columns are there

    main().resize(900, 640);
    exitClient();
    EXPECT_EQ(IniFile().readInt("WinStatus", "Width"), 900);
}

TEST_F(Start, RestoresTheLayoutThatTheUserLeft)
{
    logIn();
    find<QSplitter>(main(), "Splitter1").setSizes({230, 656});
    const int treeWidth = find(main(), "DocTree").width();
    EXPECT_GT(treeWidth, 200);
    main().records().grid().setColumnWidth(2, 333);
    settle();
    const int titleWidth = main().records().grid().columnWidth(2); // as the grid fitted it
    EXPECT_GT(titleWidth, 150);
    click(main(), "ItemGrpToolBar");
    EXPECT_FALSE(find(main(), "ToolBarGrp").isVisibleTo(&main()));
    exitClient();

    logIn();
    EXPECT_EQ(find(main(), "DocTree").width(), treeWidth);
    EXPECT_EQ(main().records().grid().columnWidth(2), titleWidth);
    EXPECT_FALSE(main().commands().action("ItemGrpToolBar")->isChecked());
    EXPECT_FALSE(find(main(), "ToolBarGrp").isVisibleTo(&main()));
    EXPECT_TRUE(find(main(), "ToolBarFile").isVisibleTo(&main()));
}

TEST_F(Start, KeepsTheColumnWidthsThatAFittedGridShowedWhenItHadTheRoom)
{
    const QStringList grids{"DBGridPhoto", "DBGridDocm", "DBGridGrp", "DBGridFileAttrib", "DBGridExif"};
    const auto widthsOf = [&] {
        QList<QList<int>> widths;
        for (const QString& name : grids) {
            const auto& grid = find<DataGrid>(main(), name);
            widths << QList<int>();
            for (int column = 0; column < grid.columns().size(); ++column)
                widths.last() << grid.columnWidth(column);
        }
        return widths;
    };
    addGroup("2026001");
    logIn();
    const QList<QList<int>> roomy = widthsOf();
    for (const char* splitter : {"SplitterDoc", "Splitter2", "Splitter3"}) // the grids fit into what is left
        find<QSplitter>(main(), splitter).setSizes({100, 2000});
    settle();
    ASSERT_LT(find<DataGrid>(main(), "DBGridGrp").columnWidth(0), roomy[2][0]);
    exitClient();

    logIn();
    const QList<QList<int>> kept = widthsOf(); // the record grid had more room meanwhile
    for (int grid = 0; grid < grids.size(); ++grid) {
        ASSERT_EQ(kept[grid].size(), roomy[grid].size());
        for (int column = 0; column < kept[grid].size(); ++column)
            EXPECT_GE(kept[grid][column], roomy[grid][column]) << grids[grid].toStdString() << ' ' << column;
    }
}

TEST_F(Start, KeepsTheColumnWidthsOfAGridThatWasLaidOutWithoutRoomOnTheWayToAnotherPage)
{
    const auto widthsOf = [](const DataGrid& grid) {
        QList<int> widths;
        for (int column = 0; column < grid.columns().size(); ++column)
            widths << grid.columnWidth(column);
        return widths;
    };
    addGroup("2026001");
    logIn();
    selectNode("2026");
    user.onDialog("FromQrySeleFields", [](QWidget& dialog) {
        click(dialog, "IncAllBtn"); // more columns than the pane has room for all their titles
        click(dialog, "OKBtn");
    });
    click(main(), "BtnSetFldGrp");
    const QList<int> shown = widthsOf(find<DataGrid>(main(), "DBGridGrp"));
    ASSERT_THAT(shown, SizeIs(12));

    selectNode(landscapeNode); // hides the pane
    selectNode("照片卷");      // shows it, and then its volume page in place of the group list
    exitClient();

    logIn();
    selectNode("2026");
    EXPECT_EQ(widthsOf(find<DataGrid>(main(), "DBGridGrp")), shown);
}

TEST_F(Start, KeepsTheWidthOfTheVolumeAndGroupPaneWhileTheTreeHidesIt)
{
    logIn();
    find<QSplitter>(main(), "SplitterDoc").setSizes({320, 2000});
    settle();
    const int shown = find(main(), "PanelDoc").width();
    selectNode(landscapeNode);
    ASSERT_FALSE(find(main(), "PanelDoc").isVisibleTo(&main()));
    exitClient();
    EXPECT_EQ(IniFile().readInt("WinStatus", "PanelDocW"), shown);

    logIn();
    EXPECT_EQ(find(main(), "PanelDoc").width(), shown);
}

TEST_F(Start, ShowsTheHintOfWhatIsUnderTheMouse)
{
    logIn();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&find(main(), "BtnNew"), &enter);
    EXPECT_EQ(textOf(main(), "LabelHint"), "新增记录");
    QApplication::sendEvent(&find(main(), "DBGridPhoto"), &enter);
    EXPECT_EQ(textOf(main(), "LabelHint"), "点击列表头排序，鼠标右键显示菜单");
}

TEST_F(Start, KeepsEverythingWhenTheUserDoesNotWantToLeave)
{
    addRecords(2);
    logIn();
    listAllRecords();

    user.answer(Answer::No);
    click(main(), "ItemExit");

    EXPECT_TRUE(main().isVisible());
    EXPECT_THAT(listed(), SizeIs(2));
    EXPECT_EQ(user.messages().last().owner, &main());
    EXPECT_THAT(user.takeShown(), ElementsAre("确认退出系统？"));
    EXPECT_FALSE(QFile::exists(settingsFile()) && IniFile().hasSection("WinStatus"));
}

} // namespace
} // namespace orvane::test
