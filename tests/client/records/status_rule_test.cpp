#include "client/archive/records/status_rule.h"

#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "tests/client/support/client_fixture.h"

namespace orvane::test {
namespace {

using namespace testing;
using client::dm;
using client::fillStatusFields;
using client::noteStatusChange;

class StatusRule : public ClientTest {
protected:
    /// Changes the current record's status as the entry window does.
    void changeStatus(const QString& status)
    {
        dm().ClientDS1.set("StatusName", status);
        fillStatusFields(dm().ClientDS1, status);
        noteStatusChange(dm().ClientDS1);
    }

    QList<QStringList> log()
    {
        QList<QStringList> rows;
        for (const Row& row : server.select("select PrevStatus,NextStatus from DocStatusChg order by ID").rows)
            rows.append({row[0].toString(), row[1].toString()});
        return rows;
    }
};

TEST_F(StatusRule, FillsTheFieldsOfTheStatusUnlessTheyNameAUser)
{
    const qint64 other = server.addUser({.loginName = "other"});
    addRecord({{"StatusID", statusKey("未处理")}, {"ArchivesStaffID", QVariant()}});
    addRecord({{"StatusID", statusKey("未处理")}, {"ArchivesStaffID", other}, {"DealStaffID", QVariant()}});
    logIn();
    listAllRecords();
    ClientDataSet& records = dm().ClientDS1;

    changeStatus(client::ArchivedStatus);
    EXPECT_EQ(records.integer("ArchivesStaffID"), client::LoginUser.ID);
    EXPECT_EQ(records.text("ArchivesName"), client::LoginUser.UserName);
    EXPECT_LE(records.value("ArchivesDate").toDateTime().secsTo(QDateTime::currentDateTime()), 5);

    records.next();
    changeStatus(client::ArchivedStatus);
    EXPECT_EQ(records.integer("ArchivesStaffID"), other);
    changeStatus(client::ProcessedStatus);
    EXPECT_EQ(records.integer("DealStaffID"), client::LoginUser.ID);
    changeStatus("未处理");
    EXPECT_EQ(records.integer("DealStaffID"), client::LoginUser.ID);
}

TEST_F(StatusRule, LogsAChangeOnceItsRecordIsStored)
{
    addRecords(2, {{"StatusID", statusKey("未处理")}});
    logIn();
    listAllRecords();
    ClientDataSet& records = dm().ClientDS1;

    changeStatus(client::ProcessedStatus);
    changeStatus(client::ArchivedStatus);
    EXPECT_THAT(log(), IsEmpty());
    ASSERT_TRUE(client::ApplyDataSet(records));
    EXPECT_THAT(log(), ElementsAre(ElementsAre("未处理", client::ArchivedStatus)));
    EXPECT_EQ(server.value("select ComputerName from DocStatusChg"), client::localComputerName());

    records.next();
    changeStatus(client::ProcessedStatus);
    records.cancelUpdates();
    records.set("Title", "改过");
    ASSERT_TRUE(client::ApplyDataSet(records));
    EXPECT_THAT(log(), SizeIs(1)); // the change was discarded
}

TEST_F(StatusRule, LogsNoChangeThatTheServerRefused)
{
    addRecord({{"StatusID", statusKey("未处理")}});
    logIn();
    listAllRecords();

    changeStatus(client::ArchivedStatus);
    dm().ClientDS1.set("SecretName", "没有的密级");
    EXPECT_FALSE(client::ApplyDataSet(dm().ClientDS1));

    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("不存在")));
    EXPECT_THAT(log(), IsEmpty());
}

} // namespace
} // namespace orvane::test
