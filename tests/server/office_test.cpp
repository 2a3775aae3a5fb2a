#include "database/engine/driver.h"
#include "server/service.h"
#include "tests/server/served.h"

namespace orvane::test {
namespace {

class Office : public Served {};

ON_BOTH_ENGINES(Office);

TEST_P(Office, SeesAChangeOfRightsLevelOrStatusAtTheNextCallOfEveryLink)
{
    const qint64 clerk = server.addUser({.loginName = "clerk", .tags = {101}});
    const qint64 rights = server.value(Sql("select RightID from StaffRight where StaffID=?", clerk)).toLongLong();
    const std::unique_ptr<TSecDComConnection> links[] = {logIn(server.address(), "clerk", "clerk-secret"),
                                                         logIn(server.address(), "clerk", "clerk-secret")};
    const auto mayCount = [&](TSecDComConnection& link) {
        try {
            link.AppServer().DocGroupNumUpd("2005001");
            return true;
        } catch (const Error& failure) {
            EXPECT_THAT(messageOf(failure), HasText("没有权限"));
            return false;
        }
    };
    const std::pair<Sql, bool> changes[] = {
        {Sql("delete from MenuItem where RightID=?", rights), false},
        {Sql("insert into MenuItem(RightID,MenuTag) values(?,101)", rights), true},
        {Sql("delete from StaffRight where StaffID=?", clerk), false},
        {Sql("insert into StaffRight(StaffID,RightID) values(?,?)", clerk, rights), true},
        {Sql("update Staff set UserLevel=0 where ID=?", clerk), true},
    };
    for (const auto& [change, mayAfter] : changes) {
        for (const auto& link : links)
            mayCount(*link); // the rights as they are, read once
        server.execute(change);
        for (const auto& link : links)
            EXPECT_EQ(mayCount(*link), mayAfter) << change.text().toStdString();
    }

    server.execute(Sql("update Staff set Status=? where ID=?", QString("离职"), clerk));
    for (const auto& link : links)
        EXPECT_THAT([&] { link->AppServer().GetID("Doc"); }, Fails("失效"));
}

TEST_P(Office, KeepsTheEnginesConnectionsFewHoweverManyLinksAreOpen)
{
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "the embedded engine has no connections to count";
    std::vector<std::unique_ptr<TSecDComConnection>> links;
    for (int link = 0; link < 120; ++link) {
        links.push_back(connection->companion()); // of one login, as a client's searches take them
        QVariant ownerData = QVariantList{toVariant(Sql("select * from DocInpt order by QueryNo")), QVariant()};
        links.back()->getRecords("pd1", {}, 40, ownerData); // and the list stays open
    }

    const qint64 engineConnections =
        server.database()
            .driver()
            .value("select count(*) from pg_stat_activity where datname=current_database()")
            .toLongLong();
    EXPECT_LE(engineConnections, db::ArchiveSettings().connections + 2); // with this test's own
    EXPECT_NO_THROW(logIn(server.address())->AppServer().GetID("Doc"));
}

TEST(OfficeLogins, OfClerksWhoShareAnAddressNeverWaitWhileFailuresStillDo)
{
    using namespace std::chrono_literals;
    server::LoginThrottle throttle;
    const QString office = "10.0.0.5";
    for (int clerk = 0; clerk < 40; ++clerk) {
        const QString name = QString("clerk%1").arg(clerk);
        EXPECT_EQ(throttle.turnOf(name, office), 0ms) << clerk;
        throttle.succeeded(name, office);
    }
    std::optional<std::chrono::milliseconds> turn = 0ms;
    for (int guess = 0; guess < 12 && turn == 0ms; ++guess) {
        turn = throttle.turnOf(QString("guess%1").arg(guess), office);
        throttle.failed(QString("guess%1").arg(guess), office);
    }
    EXPECT_NE(turn, 0ms);
}

} // namespace
} // namespace orvane::test
