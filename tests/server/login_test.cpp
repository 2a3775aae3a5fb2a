#include "platform/rpc/client.h"
#include "platform/rpc/video_class_id.h"
#include "tests/server/served.h"

#include <QElapsedTimer>
#include <QTest>

#include <list>

namespace orvane::test {
namespace {

using client::LoginResult;

class Login : public Served {
protected:
    qint64 usageRows() { return server.count("SysRec"); }
    qint64 openUsageRows() { return server.count("SysRec", "EndTime is null"); }
};

ON_BOTH_ENGINES(Login);

TEST_P(Login, GivesTheUserWithRightsOrTheReasonForARefusal)
{
    const qint64 clerk = server.addUser({.flags = {"bEditImg", "bPhotoBook"}});
    const auto other = connectionTo(server.address());

    EXPECT_EQ(other->AppServer().UserLogin("nobody", "x", "DESK").nResult, LoginResult::NoSuchLogin);
    const LoginResult accepted = other->AppServer().UserLogin("clerk", "clerk-secret", "DESK");
    EXPECT_THAT(accepted,
                testing::FieldsAre(LoginResult::Accepted, clerk, 1, testing::_, "办事员", false, true, false, true));

    server.execute(Sql("update Staff set Status=? where ID=?", QString("退休"), clerk));
    const LoginResult retired = connectionTo(server.address())->AppServer().UserLogin("clerk", "clerk-secret", "DESK");
    EXPECT_EQ(retired.nResult, LoginResult::RefusedByStatus);
    EXPECT_EQ(retired.sStatus, "退休");
    EXPECT_THAT(server.log(), testing::AllOf(HasText("clerk 登录。"), HasText("登录被拒绝"), Not(HasText("secret"))));
}

TEST_P(Login, IsAllThatAStrangerCanDoAndOnlyThreeTimesOnOneLink)
{
    const auto stranger = connectionTo(server.address());
    client::IVideoClass& calls = stranger->AppServer();
    QVariant ownerData;

    EXPECT_THAT([&] { stranger->getRecords("pd2", "select * from Staff", 1, ownerData); }, Fails("尚未登录"));
    EXPECT_THAT([&] { stranger->execute("pdCmd", {"delete from Doc"}); }, Fails("尚未登录"));
    EXPECT_THAT([&] { calls.SaveToFile("a", "x"); }, Fails("尚未登录"));
    EXPECT_THAT([&] { stranger->call("JoinLogin", {"guessed"}); }, Fails("失效"));

    rpc::Client link({"127.0.0.1", server.port()});
    EXPECT_THAT([&] { link.call("UserLogin", {"admin", adminPassword, ""}); }, Fails("认可"));
    link.call("Activate", {rpc::VideoClass.classId, "", ""});
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(link.call("userlogin", {"admin", "wrong", ""}).first(), int(LoginResult::WrongPassword));
    EXPECT_THROW(link.call("UserLogin", {"admin", adminPassword, ""}), rpc::LinkError);
}

TEST_P(Login, IsResumedAfterABrokenLinkARestartAndANewPassword)
{
    connection->execute("pdCmd",
                        {Sql("update Staff set Password=? where LoginName=?", QString("new"), QString("admin"))});

    relay.cut();
    EXPECT_TRUE(QTest::qWaitFor([&] { return openUsageRows() == 0; }));
    EXPECT_GT(app.GetID("Doc"), 0);
    EXPECT_EQ(openUsageRows(), 1);

    server.kill();
    EXPECT_THROW(app.GetID("Doc"), rpc::LinkError);
    server.start();
    EXPECT_GT(app.GetID("Doc"), 0);
    EXPECT_EQ(usageRows(), 1);

    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(openUsageRows(), 0);
}

TEST_P(Login, IsNotResumedForAUserWhoLeftOrWasDeleted)
{
    const Sql changes[] = {Sql("update Staff set Status=? where LoginName=?", QString("离职"), QString("clerk0")),
                           Sql("delete from Staff where LoginName=?", QString("clerk1"))};
    for (int user = 0; user < 2; ++user) {
        const QString name = QString("clerk%1").arg(user);
        server.addUser({.loginName = name});
        TestRelay link(server.port());
        const auto clerk = logIn(link.address(), name, "clerk-secret");
        EXPECT_GT(clerk->AppServer().GetID("Doc"), 0);

        server.execute(changes[user]);
        link.cut();
        EXPECT_THAT([&] { clerk->AppServer().GetID("Doc"); }, Fails("失效")) << name.toStdString();
    }
}

TEST_P(Login, EndsAtTheNextCallOfAUserWhoLeftOrWasDeletedAndFollowsALevelThatChanged)
{
    const qint64 leaving = server.addUser({.loginName = "leaving"});
    const qint64 deleted = server.addUser({.loginName = "deleted"});
    const auto leaver = logIn(server.address(), "leaving", "clerk-secret");
    const auto gone = logIn(server.address(), "deleted", "clerk-secret");
    server.execute(Sql("update Staff set Status=? where ID=?", QString("离职"), leaving));
    server.execute(Sql("delete from Staff where ID=?", deleted));

    EXPECT_THAT([&] { leaver->AppServer().GetID("Doc"); }, Fails("失效"));
    EXPECT_THAT([&] { gone->AppServer().GetID("Doc"); }, Fails("失效"));
    EXPECT_EQ(server.count("SysRec", allOf({equals("StaffID", leaving), "EndTime is null"})), 0);

    server.addUser({.loginName = "boss", .level = 0});
    const auto boss = logIn(server.address(), "boss", "clerk-secret");
    EXPECT_NO_THROW(boss->AppServer().GetFullFileName("200501\\a.jpg"));
    server.execute("update Staff set UserLevel=1 where LoginName='boss'");
    EXPECT_THAT([&] { boss->AppServer().GetFullFileName("200501\\a.jpg"); }, Fails("没有权限"));
}

TEST_P(Login, IsSharedByACompanionThatLeavesTheUsageRowAlone)
{
    std::jthread([companion = connection->companion()] {
        EXPECT_GT(companion->AppServer().GetID("Doc"), 0);
        companion->AppServer().UserLogOut(1);
    }).join();
    EXPECT_EQ(usageRows(), 1);
    EXPECT_EQ(openUsageRows(), 1);

    const auto late = connection->companion();
    app.UserLogOut(12345);
    EXPECT_EQ(openUsageRows(), 0);
    EXPECT_THAT([&] { app.GetID("Doc"); }, Fails("尚未登录"));
    EXPECT_THAT([&] { late->open(); }, Fails("失效"));
}

TEST_P(Login, EndsForACompanionOnceAMonthHasPassedSinceItsOwnerLeft)
{
    const auto companion = connection->companion();
    companion->ServerName = server.address(); // past the relay
    EXPECT_GT(companion->AppServer().GetID("Doc"), 0);
    relay.cut(); // the owner's link ends without a logout, and its usage row closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return openUsageRows() == 0; }));
    EXPECT_GT(companion->AppServer().GetID("Doc"), 0);

    // As if the owner had left a month ago, but for two seconds: the login lapses then, with nothing written.
    server.execute(Sql("update SysRec set EndTime=? where EndTime is not null",
                       QDateTime::currentDateTime().addMonths(-1).addSecs(2)));
    EXPECT_GT(companion->AppServer().GetID("Doc"), 0);
    QTest::qWait(3500);
    EXPECT_THAT([&] { companion->AppServer().GetID("Doc"); }, Fails("失效"));
}

TEST_P(Login, KeepsTheLinksOfAUserWithinTheirBoundAndRoomForAnAdministrator)
{
    setServerSettings(server, {{"LinksPerUser", 4}, {"MostLinks", 10}, {"LinksKeptForSystemUsers", 3}});
    server.addUser({.loginName = "first"});
    server.addUser({.loginName = "second"});
    std::list<BareLink> links;
    const auto linksHeld = [&](const QString& name) {
        int held = 0;
        QString token;
        for (int attempt = 0; attempt < 12; ++attempt) {
            try {
                BareLink& link = links.emplace_back(server.port());
                if (token.isEmpty()) {
                    token = link.logIn(name, "clerk-secret");
                } else {
                    link.call("Activate", {rpc::VideoClass.classId, "", ""});
                    link.call(attempt % 2 ? "JoinLogin" : "UserLogin", {token});
                }
                ++held;
            } catch (const Error&) {
            }
        }
        return held;
    };

    EXPECT_EQ(linksHeld("first"), 4);
    EXPECT_EQ(linksHeld("second"), 3); // the rest is kept for level 0
    EXPECT_NO_THROW(logIn(server.address(), "admin", adminPassword)->AppServer().GetID("Doc"));
    EXPECT_NO_THROW(logIn(server.address(), "admin", adminPassword)->AppServer().GetID("Doc"));
}

TEST_P(Login, SlowsGuessesAtANameOnEveryLinkAndLetsTheUserInAfterwards)
{
    using namespace std::chrono_literals;
    server.addUser();
    const QDeadlineTimer attack(2s);
    {
        std::vector<std::jthread> guessers;
        for (int thread = 0; thread < 20; ++thread) {
            guessers.emplace_back([&] {
                while (!attack.hasExpired()) {
                    try {
                        BareLink link(server.port());
                        link.call("Activate", {rpc::VideoClass.classId, "", ""});
                        link.call("UserLogin", {"clerk", "guess", "DESK"});
                    } catch (const std::exception&) {
                    }
                }
            });
        }
    }
    // Three tries are free, the next ones wait for turns that come ever later, up to half a minute ahead, and the rest
    // are not even checked: at most some ten in all, and then one in eight seconds.
    EXPECT_LE(server.log().count("clerk，结果 2。"), 12);
    EXPECT_GT(server.log().count("，未检查。"), 0);

    QElapsedTimer waited;
    waited.start();
    EXPECT_NO_THROW(BareLink(server.port()).logIn("clerk", "clerk-secret"));
    EXPECT_LT(waited.elapsed(), 40'000);
}

TEST_P(Login, EndsEveryOtherLoginOfAUserWhosePasswordOrRightsGroupsChange)
{
    const qint64 clerk = server.addUser();
    const auto first = logIn(server.address(), "clerk", "clerk-secret");
    const auto second = logIn(server.address(), "clerk", "clerk-secret");

    // The user's own new password ends the other logins only.
    first->execute("pdCmd", {Sql("update Staff set Password=? where ID=?", QString("new-secret"), clerk)});
    EXPECT_GT(first->AppServer().GetID("Doc"), 0);
    EXPECT_THAT([&] { second->AppServer().GetID("Doc"); }, Fails("失效"));

    // An administrator's change ends them all, and a token taken before it resumes nothing.
    BareLink before(server.port());
    const QString token = before.logIn("clerk", "new-secret");
    app.StaffRightSave(clerk, {"系统管理员"});
    EXPECT_THAT([&] { first->AppServer().GetID("Doc"); }, Fails("失效"));
    EXPECT_ANY_THROW(before.call("GetID", {"Doc"})); // its link has ended
    BareLink after(server.port());
    after.call("Activate", {rpc::VideoClass.classId, "", ""});
    EXPECT_THAT([&] { after.call("ResumeLogin", {token}); }, Fails("失效"));

    const auto third = logIn(server.address(), "clerk", "new-secret");
    connection->execute("pdCmd", {Sql("update Staff set Password=? where ID=?", QString("third"), clerk)});
    EXPECT_THAT([&] { third->AppServer().GetID("Doc"); }, Fails("失效"));
    EXPECT_NO_THROW(logIn(server.address(), "clerk", "third"));
    EXPECT_GT(app.GetID("Doc"), 0);
}

TEST(SilentLink, FailsTheCallWithinSecondsAndTheNextOneConnectsAgain)
{
    TestServer server;
    TestRelay relay(server.port());
    const auto connection = logIn(relay.address());
    bool eventsWereHandled = false;
    QMetaObject::invokeMethod(
        qApp, [&] { eventsWereHandled = true; }, Qt::QueuedConnection);

    relay.fallSilent();
    EXPECT_THAT([&] { connection->AppServer().GetID("Doc"); }, Fails("没有响应"));
    relay.fallSilent(false);

    EXPECT_TRUE(eventsWereHandled);
    EXPECT_GT(connection->AppServer().GetID("Doc"), 0);
}

} // namespace
} // namespace orvane::test
