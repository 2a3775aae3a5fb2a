#include "platform/dataset/wire.h"
#include "platform/rpc/video_class_id.h"
#include "tests/server/served.h"

#include <QTest>

#include <list>

namespace orvane::test {
namespace {

class Paging : public Served {
protected:
    /// Keys 1 to `count`, all with the same title.
    void addRecords(int count)
    {
        db::Transaction transaction(server.database());
        for (int key = 1; key <= count; ++key)
            server.insert("Doc", {{"ID", key}, {"SerialNo", key}, {"Title", "m"}});
        transaction.commit();
    }

    /// Fetches a packet behind the rows held, and gives the answer.
    QVariant fetch()
    {
        QVariant ownerData = QVariantList{toVariant(list), held.isEmpty() ? QVariant() : QString::number(held.last())};
        for (const Row& row : connection->getRecords("pd1", {}, 40, ownerData).rows)
            held.append(row.first().toInt());
        return ownerData;
    }

    static QList<int> range(int first, int last)
    {
        QList<int> keys(last - first + 1);
        std::iota(keys.begin(), keys.end(), first);
        return keys;
    }

    static QVariant total(int count) { return QVariantList{count}; }

    Sql list = "select * from DocInpt order by Title";
    QList<int> held;
};

ON_BOTH_ENGINES(Paging);

TEST_P(Paging, GivesTheTotalUntilAPacketIsShort)
{
    addRecords(100);

    EXPECT_EQ(fetch(), total(100));
    EXPECT_EQ(fetch(), total(100));
    EXPECT_EQ(fetch(), QVariant());
    EXPECT_EQ(held, range(1, 100));

    for (const int count : {0, 25, 40}) {
        list = Sql("select * from DocInpt where DocID<=? order by Title", count);
        held = {}; // not clear(): Qt 6.4 compares an emptied list with an empty one through a null pointer
        if (count == 40) {
            EXPECT_EQ(fetch(), total(40));
        }
        EXPECT_EQ(fetch(), QVariant());
        EXPECT_EQ(held, range(1, count));
    }
}

TEST_P(Paging, NeitherSkipsNorRepeatsRowsThatChangeBetweenPackets)
{
    addRecords(100);
    fetch();
    server.execute("update Doc set Title='z' where ID=1");
    server.execute("update Doc set Title='a' where ID=90");
    server.execute("delete from Doc where ID in (40,41,42)");
    server.insert("Doc", {{"ID", 200}, {"Title", "a"}});

    EXPECT_EQ(fetch(), total(98));
    EXPECT_EQ(held.size(), 80);
    EXPECT_EQ(fetch(), QVariant());
    EXPECT_EQ(held, range(1, 40) + range(43, 100));
}

TEST_P(Paging, GoesOnAfterALostPacketAndARestart)
{
    addRecords(100);
    fetch();
    relay.loseAnswer();
    EXPECT_THROW(fetch(), rpc::LinkError);
    EXPECT_EQ(fetch(), total(100));

    server.kill();
    server.execute("update Doc set Title='z' where ID=1");
    server.execute("delete from Doc where ID=80");
    server.start();
    relay.cut();

    EXPECT_EQ(fetch(), QVariant());
    EXPECT_EQ(held, range(1, 100));
}

TEST_P(Paging, LeftUnreadTakeNoMoreMemoryThanTheBudgetWhateverPacketIsAsked)
{
    constexpr qint64 megabyte = 1 << 20;
    constexpr int records = 1500;
    setServerSettings(server, {{"CallMemoryMB", 64}});
    {
        db::Transaction transaction(server.database());
        for (int key = 1; key <= records; ++key)
            server.insert("Doc", {{"ID", key}, {"SerialNo", key}, {"Title", "m"}, {"Content", QString(2000, u'档')}});
        transaction.commit();
    }
    const QString token = BareLink(server.port()).logIn("admin", adminPassword);
    std::list<BareLink> links;
    for (int link = 0; link < 6; ++link) {
        BareLink& bare = links.emplace_back(server.port());
        bare.call("Activate", {rpc::VideoClass.classId, "", ""});
        bare.call("JoinLogin", {token});
        // What the engine keeps of the archive for each link is apart from the budget.
        bare.call("AS_GetRecords", {"pd2", toVariant(Sql("select count(*) from DocInpt where Content<>''")), -1,
                                    QVariant(), QVariantList()});
    }
    const qint64 before = peakMemoryOf(server.processId());

    // The links ask for every row at once, as a list and as a plain query, and read no answer.
    for (int link = 0; BareLink & bare : links) {
        if (link++ % 2)
            bare.send("AS_GetRecords", {"pd2", toVariant(list), -1, QVariant(), QVariantList()});
        else
            bare.send("AS_GetRecords",
                      {"pd1", toVariant(Sql()), 1'000'000, QVariantList{toVariant(list), QVariant()}, QVariantList()});
    }
    QTest::qWait(3000);
    const qint64 grown = peakMemoryOf(server.processId()) - before;
    // Beside the budget: what the allocator keeps of answers that were dropped to wait, and on PostgreSQL the engine's
    // own result of each statement in flight, which its library holds whole before a row is counted.
    const qint64 engineResults = GetParam() == db::Engine::PostgreSQL ? 5 * 12 * megabyte : 0;
    EXPECT_LT(grown, 64 * megabyte + 32 * megabyte + engineResults) << grown / megabyte << " MB";

    // Once answers are read, the others come one by one, whole.
    std::atomic<int> whole = 0;
    {
        std::vector<std::jthread> readers;
        for (BareLink& bare : links) {
            readers.emplace_back([&] {
                if (rowPacketFromVariant(bare.answer().value(0)).rows.size() == records)
                    ++whole;
            });
        }
    }
    EXPECT_EQ(whole, 6);
    EXPECT_GT(app.GetID("Doc"), 0); // and the server goes on serving
}

} // namespace
} // namespace orvane::test
