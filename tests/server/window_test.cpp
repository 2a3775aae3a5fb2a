#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "server/window/main_window.h"
#include "tests/support/ui.h"

#include <QSysInfo>

namespace orvane::server {
namespace {

using namespace test;
using testing::ElementsAre;

class ServerWindow : public testing::Test {
protected:
    ScriptedUser user;
    SerInfo used;
    TFormMain window{[this](const SerInfo& info) { used = info; }};
};

TEST_F(ServerWindow, AsksAtAFirstStartAndKeepsThePasswordScrambled)
{
    const SerInfo typed{1, "db.example:5433", "档案", "orvane", "a;b='c' 口令"};
    user.onDialog("FormSetServer", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "editServer"), QSysInfo::machineHostName());
        EXPECT_EQ(textOf(dialog, "EditDatabase"), "Merrowin");
        EXPECT_FALSE(find(dialog, "EditLogin").isEnabled());
        click(dialog, "rdUser");
        type(dialog, "editServer", ' ' + typed.ServerName);
        type(dialog, "EditDatabase", typed.DataBase);
        type(dialog, "EditLogin", typed.Login);
        type(dialog, "EditPassword", typed.Password);
        click(dialog, "OKBtn");
    });

    window.FormActivate();

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(used, typed);
    EXPECT_THAT(readFile(settingsFolder() + '/' + IniFileName), testing::Not(HasText("a;b")));
    // A copy is read afresh, not from what this process remembers of the file.
    const QByteArray stored = readFile(settingsFolder() + '/' + IniFileName);
    qputenv("ORVANE_HOME", scratchPath("copy").toUtf8());
    replaceFile(settingsFolder() + '/' + IniFileName, stored);
    EXPECT_EQ(GetServerName(), typed);
}

TEST_F(ServerWindow, StoresWhatWasLastTestedWhenTheDialogIsJustClosed)
{
    replaceFile(settingsFolder() + '/' + IniFileName,
                "[Server]\nPasswordMode=0\nServerName=here\nDataBase=A\nPassword=plain\n");
    window.FormActivate();
    EXPECT_FALSE(window.isVisible());
    show(window);
    user.onDialog("FormSetServer", [&](QWidget& dialog) {
        click(dialog, "BtnTestCont");
        click(dialog, "rdUser");
        type(dialog, "editServer", "127.0.0.1:1");
        click(dialog, "BtnTestCont");
        type(dialog, "EditDatabase", "untested");
        dialog.close();
    });

    click(window, "Button1");

    EXPECT_THAT(user.shown(), ElementsAre("数据库连接成功！", BeginsWith("数据库连接失败！重新输入服务器参数！")));
    EXPECT_EQ(GetServerName(), (SerInfo{1, "127.0.0.1:1", "A", "", "plain"}));
    EXPECT_EQ(IniFile().readInt("Server", "PasswordMode"), 1);
}

} // namespace
} // namespace orvane::server
