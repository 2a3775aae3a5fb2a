#include "client/core/common/globals.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "tests/client/support/client_fixture.h"

#include <QFile>
#include <QLabel>

namespace orvane::test {
namespace {

using namespace testing;

class Settings : public ClientTest {
protected:
    QList<QStringList> readPaths()
    {
        QList<QStringList> rows;
        for (const Row& row :
             server.select("select SrcOrder,PathName,VirtualPath from SaveFilePath where PathType=12 order by SrcOrder")
                 .rows)
            rows.append({row[0].toString(), row[1].toString(), row[2].toString()});
        return rows;
    }

    QString newFolder(const QString& name) { return ensureFolder(server.home() + '/' + name); }

    static QByteArray settingsFile()
    {
        QFile file(settingsFolder() + '/' + IniFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(Settings, AddANewStorageRootAsTheLastReadPathOnce)
{
    const QString store = server.storeFolder();
    const QString other = newFolder("其它");
    server.execute(Sql("insert into SaveFilePath(SrcOrder,PathName,PathType) values(1205,?,12)", other));
    const QString root = newFolder("新库");
    logIn();

    inDialog("ItemSysPath", "FormSysPath", "BtnExit", [&](QWidget& window) {
        EXPECT_EQ(textOf(window, "edImage"), store);
        type(window, "edImage", "  " + root + "  ");
    });
    inDialog("ItemSysPath", "FormSysPath", "BtnExit", [&](QWidget& window) {
        EXPECT_EQ(textOf(window, "edImage"), root + '/');
        type(window, "edImage", root);
    });

    EXPECT_THAT(server.column("select PathName from SaveFilePath where PathType=11"), ElementsAre(root + '/'));
    EXPECT_THAT(readPaths(), ElementsAre(ElementsAre(_, store, _), ElementsAre("1205", other, ""),
                                         ElementsAre("1206", root + '/', "")));
}

TEST_F(Settings, ListTheReadPathsInTheirOrderAndRewriteThemInTheOrderShown)
{
    server.execute("delete from SaveFilePath where PathType=12");
    for (const auto& [order, folder, web] :
         {std::tuple(1203, "/srv/c", "c"), {1201, "/srv/a", "/a"}, {1202, "/srv/b", "b/"}})
        server.execute(Sql("insert into SaveFilePath(SrcOrder,PathName,VirtualPath,PathType) values(?,?,?,12)", order,
                           QString(folder), QString(web)));
    logIn();

    inDialog("ItemSysPath", "FormSysPath", "BtnExit", [&](QWidget& paths) {
        user.onDialog("FormUserReadPath", [](QWidget& window) {
            EXPECT_THAT(columnTexts(window, "DBGrid1", "PathName"), ElementsAre("/srv/a", "/srv/b", "/srv/c"));
            clickCell(window, "DBGrid1", 2, "PathName");
            click(window, "BtnUp");
            click(window, "BtnUp");
            click(window, "BtnUp"); // at the first row already
            EXPECT_THAT(columnTexts(window, "DBGrid1", "PathName"), ElementsAre("/srv/c", "/srv/a", "/srv/b"));
            click(window, "BtnAdd");
            click(window, "BtnDown"); // at the last row
            click(window, "BtnOK");
        });
        click(paths, "BtnSoundRead");
    });

    EXPECT_THAT(readPaths(), ElementsAre(ElementsAre("1201", "/srv/c", "c"), ElementsAre("1202", "/srv/a", "/a"),
                                         ElementsAre("1203", "/srv/b", "b/")));
}

TEST_F(Settings, KeepTheMailPasswordOfTheHostWhileItsMaskIsUntouched)
{
    server.execute("delete from DocHost");
    logIn();

    inDialog("ItemSysHost", "FormSysHost", "BtnCancel", [](QWidget& window) {
        EXPECT_EQ(textOf(window, "edEmailPwd"), "********");
        enter(window, "edWWWHost", "http://photos.example.org");
        enter(window, "edEmailHost", "mail.example.org:2525");
        click(window, "cbHostVerify");
        click(window, "cbUseMyEmail");
        enter(window, "edEmailAdd", "archive@example.org");
        enter(window, "edEmailPwd", "mail-secret");
        click(window, "BtnOK");
    });
    inDialog("ItemSysHost", "FormSysHost", "BtnCancel", [](QWidget& window) {
        EXPECT_EQ(textOf(window, "edEmailPwd"), "********");
        enter(window, "edEmailAdd", "office@example.org");
        click(window, "BtnOK");
    });
    inDialog("ItemSysHost", "FormSysHost", "BtnCancel", [](QWidget& window) {
        EXPECT_EQ(textOf(window, "edWWWHost"), "http://photos.example.org");
        click(window, "BtnOK");
    });

    EXPECT_THAT(server.select("select wwwHost,EmailHost,HostVerify,UseMyEmail,EmailAdd,EmailPwd from DocHost").rows,
                ElementsAre(ElementsAre("http://photos.example.org", "mail.example.org:2525", true, true,
                                        "office@example.org", "mail-secret")));
}

TEST_F(Settings, WriteTheOperatorsOptionsOnlyWhenTheInputMethodSettingChanged)
{
    {
        IniFile settings;
        settings.write("Ime", "AutoSet", false);
        settings.write("Ime", "ImeName", "没有装的输入法");
    }
    logIn();
    const auto closeOptions = [this](const QString& box) {
        inDialog("ItemUserOption", "FormUserParam", "BtnExit", [box](QWidget& window) {
            EXPECT_EQ(textOf(window, "cbImeName"), "");
            if (!box.isEmpty())
                click(window, box);
        });
    };

    closeOptions({}); // an input method that is not installed is not chosen
    EXPECT_EQ(IniFile().readString("Ime", "ImeName", "?"), "");

    const QByteArray before = settingsFile();
    const bool mustInput = client::MustInput;
    closeOptions("ckForceInpt");
    EXPECT_EQ(settingsFile(), before);
    EXPECT_EQ(client::MustInput, !mustInput);

    closeOptions("ckAutoIme");
    EXPECT_TRUE(IniFile().readBool("Ime", "AutoSet"));
    EXPECT_TRUE(client::UseAutoIme);
}

TEST_F(Settings, ShowTheCaptionAndVersionInTheAboutBox)
{
    logIn();

    inDialog("ItemHelpAbout", "FormCopyRight", "BtnOK", [](QWidget& window) {
        EXPECT_EQ(textOf(window, "lbCap1"), client::SysCaption);
        EXPECT_EQ(textOf(window, "lbCap2"), client::SysCaption);
        EXPECT_THAT(textOf(window, "lbVersion"), HasText(ORVANE_VERSION));
        EXPECT_FALSE(find<QLabel>(window, "Image1").pixmap().isNull());
    });
}

} // namespace
} // namespace orvane::test
