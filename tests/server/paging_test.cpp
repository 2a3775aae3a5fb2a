#include "tests/server/served.h"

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

} // namespace
} // namespace orvane::test
