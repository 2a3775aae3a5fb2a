// The cursor and the edits. What reaches a server is tested with the client's data module.

#include "platform/dataset/client_dataset.h"
#include "tests/support/basics.h"

namespace orvane::test {
namespace {

using testing::ElementsAre;

class DataSet : public testing::Test {
protected:
    void SetUp() override
    {
        rows.open(RowPacket{{{"ID", FieldType::Integer}, {"Name"}}, {{1, "甲"}, {2, "乙"}, {3, "丙"}}});
        rows.beforeScroll.connect(&rows, [this] { events << "leave " + rows.text("ID"); });
        rows.afterScroll.connect(&rows, [this] { events << "arrive " + rows.text("ID"); });
        rows.fieldChanged.connect(&rows, [this](const QString& field) { events << "change " + field; });
    }

    QString names() const
    {
        QString all;
        for (const Record& row : rows.records())
            all += row.text("name");
        return all;
    }

    ClientDataSet rows;
    QStringList events;
};

TEST_F(DataSet, RaisesItsEventsInOrder)
{
    rows.newRecord.connect(&rows, [this] {
        events << "new";
        rows.set("ID", 4);
    });

    rows.set("Name", "丁");
    rows.set("Name", "丁");
    rows.next();
    rows.append();
    rows.remove();

    EXPECT_THAT(events, ElementsAre("change Name", "leave 1", "arrive 2", "leave 2", "new", "arrive 4", "arrive 3"));
    EXPECT_EQ(rows.changeCount(), 1);
}

TEST_F(DataSet, StaysAsItWasWhenAHandlerRefuses)
{
    rows.next();
    rows.newRecord.connect(&rows, [] { throw Error("没有键值"); });
    EXPECT_THROW(rows.append(), Error);
    rows.beforeScroll.connect(&rows, [] { throw Abort(); });
    EXPECT_THROW(rows.first(), Abort);
    EXPECT_THROW(rows.set("ID", "二"), Error);

    EXPECT_EQ(names(), "甲乙丙");
    EXPECT_EQ(rows.integer("ID"), 2);
    EXPECT_FALSE(rows.hasChanges());
}

TEST_F(DataSet, TakesBackAnEditOrAllOfThem)
{
    rows.set("Name", "一");
    rows.post();
    rows.set("Name", "壹");
    rows.cancel();
    EXPECT_EQ(rows.text("Name"), "一");
    EXPECT_EQ(rows.oldValue("Name"), QVariant("甲"));

    rows.remove(rows.find("ID", "2"));
    rows.append();
    rows.set("Name", "新");
    rows.append(); // left blank
    rows.first();
    EXPECT_EQ(rows.count(), 3);
    EXPECT_EQ(names(), "一丙新");

    rows.cancelUpdates();
    EXPECT_EQ(names(), "甲乙丙");
    EXPECT_FALSE(rows.hasChanges());
}

TEST_F(DataSet, AQuietWalkRaisesNothingAndComesBack)
{
    {
        const QuietWalk walk(rows);
        rows.last();
    }
    EXPECT_EQ(rows.integer("ID"), 1);
    EXPECT_THAT(events, testing::IsEmpty());
}

} // namespace
} // namespace orvane::test
