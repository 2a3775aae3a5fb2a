#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"
#include "platform/rpc/client.h"
#include "server/conversion_program.h"
#include "tests/server/served.h"

#include <QDir>
#include <QTest>

namespace orvane::test {
namespace {

/// Kelvaro in the test's own home, unless another is given.
class Kelvaro : public QProcess {
public:
    explicit Kelvaro(const QStringList& arguments, const QString& home = settingsFolder())
    {
        QProcessEnvironment environment = environmentWithoutDisplay(home);
        environment.remove("ORVANE_ADMIN_PASSWORD");
        setProcessEnvironment(environment);
        start(builtProgram("Kelvaro"), arguments);
    }

    ~Kelvaro() override
    {
        kill();
        waitForFinished();
    }

    /// The "key=value" lines up to the one that says that the server listens.
    QMap<QString, QString> announcements()
    {
        QMap<QString, QString> values;
        while (!values.contains("listening") && (canReadLine() || waitForReadyRead())) {
            const QString line = readLine().trimmed();
            values[line.section('=', 0, 0)] = line.section('=', 1);
        }
        return values;
    }

    int result(const QByteArray& input = {})
    {
        write(input);
        closeWriteChannel();
        return waitForFinished() && exitStatus() == NormalExit ? exitCode() : -1;
    }
};

TEST(Program, ListsTheStrayFilesAndEndsTheLoginsOfAUserWhosePasswordItSets)
{
    TestServer server;
    server.addUser();
    const auto clerk = logIn(server.address(), "clerk", "clerk-secret");
    server.storeFile("200501\\stray.jpg", "x");
    server.storeFile("200501\\kept.jpg", "y");
    server.insert("DocAttrib", {{"DocID", server.insert("Doc", {})}, {"PhotoFile", "200501/KEPT.jpg"}});

    Kelvaro strays({"--stray-files"}, server.home());
    EXPECT_EQ(strays.result(), 0);
    EXPECT_THAT(QString::fromUtf8(strays.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                ElementsAre(QFileInfo(server.storedPath("200501\\stray.jpg")).canonicalFilePath()));

    EXPECT_EQ(Kelvaro({"--set-password", "clerk"}, server.home()).result("renewed\n"), 0);
    EXPECT_THAT([&] { clerk->AppServer().GetID("Doc"); }, Fails("失效"));
    EXPECT_NO_THROW(logIn(server.address(), "clerk", "renewed"));
}

TEST(Program, TakesTheDefaultsAtAFirstStartAndShowsThePasswordOnce)
{
    Kelvaro first({"--port", "0"});
    const QMap<QString, QString> said = first.announcements();
    EXPECT_THAT(said["listening"], BeginsWith("127.0.0.1:"));
    EXPECT_NO_THROW(logIn(said["listening"], "admin", said["admin-password"]));
    EXPECT_EQ(Kelvaro({"--port", said["listening"].section(':', 1)}).result(), 1);
    first.terminate();
    EXPECT_EQ(first.result(), 0);

    EXPECT_THAT(first.readAllStandardError(), Not(HasText(said["admin-password"])));
    EXPECT_TRUE(QFile::exists(dataFolder() + "/Merrowin.db"));
    EXPECT_FALSE(QFile::permissions(settingsFolder() + '/' + IniFileName) & (QFile::ReadGroup | QFile::ReadOther));

    EXPECT_EQ(Kelvaro({"--set-password", "admin"}).result("found again\n"), 0);
    EXPECT_EQ(Kelvaro({"--set-password", "nobody"}).result("x\n"), 1);
    Kelvaro second({"--port", "0"});
    const QMap<QString, QString> saidAgain = second.announcements();
    EXPECT_FALSE(saidAgain.contains("admin-password"));
    EXPECT_NO_THROW(logIn(saidAgain["listening"], "admin", "found again"));
}

TEST(Program, RunsWithoutItsDatabaseAndSaysSoAtTheLogin)
{
    replaceFile(settingsFolder() + '/' + IniFileName, "[Server]\nLoginMode=1\nServerName=127.0.0.1:1\nDataBase=x\n");
    Kelvaro server({"--port", "0"});
    const auto connection = connectionTo(server.announcements()["listening"]);

    connection->open();

    EXPECT_THAT([&] { connection->AppServer().UserLogin("admin", "x", ""); }, Fails("与服务器连接失败。"));
}

TEST(Program, ChecksConnectionAccountsOnceThereAreAny)
{
    const TestServer server;
    const auto activate = [&](const QString& user, const QString& password) {
        const auto connection = connectionTo(server.address());
        connection->User = user;
        connection->Password = password;
        connection->open();
    };
    EXPECT_NO_THROW(activate("office", ""));
    EXPECT_THAT([&] { activate("office", "door,key"); }, Fails("拒绝访问"));

    ASSERT_EQ(Kelvaro({"--add-account", "Office"}, server.home()).result("door,key\n"), 0);

    EXPECT_NO_THROW(activate("office", "door,key"));
    EXPECT_THAT([&] { activate("office", "wrong"); }, Fails("拒绝访问"));
    EXPECT_THAT([&] { activate("office", ""); }, Fails("拒绝访问"));
    EXPECT_THAT(readFile(server.home() + '/' + IniFileName), Not(HasText("door")));
}

TEST(Program, DropsASilentStrangerWhoThenSimplyConnectsAgain)
{
    TestServer server;
    QSettings(server.home() + '/' + IniFileName, QSettings::IniFormat).setValue("Server/LoginTimeout", 2);
    server.restart();
    const auto connection = connectionTo(server.address());
    connection->open();

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.log().contains("连接被关闭"); }, 20'000));
    QTest::qWait(100);

    EXPECT_EQ(connection->AppServer().UserLogin("admin", adminPassword, "").nResult, 0);
}

TEST(Program, OnceRegisteredIsStartedByAClientAndEndsWithIt)
{
    TestServer portKeeper;
    portKeeper.kill();
    const auto listens = [&] {
        try {
            rpc::Socket::connectTo({"127.0.0.1", portKeeper.port()}, {});
            return true;
        } catch (const rpc::NobodyListens&) {
            return false;
        }
    };
    EXPECT_THAT([&] { logIn(portKeeper.address()); }, Fails("服务程序没有运行"));

    ASSERT_EQ(Kelvaro({"/REGSERVER"}).result(), 0);
    ASSERT_EQ(Kelvaro({"--regserver"}).result(), 0);
    EXPECT_EQ(readFile(settingsFolder() + "/Classes.ini").count("Sockets=1"), 1);
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        qunsetenv(display);
    qputenv("ORVANE_ADMIN_PASSWORD", adminPassword.toUtf8());
    EXPECT_NO_THROW(logIn(portKeeper.address()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listens(); }, 20'000));

    ASSERT_EQ(Kelvaro({"-UnregServer"}).result(), 0);
    EXPECT_THAT([&] { logIn(portKeeper.address()); }, Fails("服务程序没有运行"));
}

TEST(ConversionProgram, IsStartedUnlessItIsMissingOrRunning)
{
    const QString folder = ensureFolder(scratchPath("bin"));
    server::startConversionProgram(folder);
    replaceFile(folder + "/Dolvrin", "#!/bin/sh\necho started >> starts\nwhile [ -e \"$0\" ]; do sleep 0.1; done\n");
    QFile::setPermissions(folder + "/Dolvrin", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    server::startConversionProgram(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(folder + "/starts").size() > 0; }));
    server::startConversionProgram(folder);
    QTest::qWait(300);

    EXPECT_EQ(readFile(folder + "/starts"), "started\n");
}

} // namespace
} // namespace orvane::test
