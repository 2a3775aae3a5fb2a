#include "client/core/common/globals.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/test_database.h"

namespace orvane::test {
namespace {

using namespace testing;

/// Statistics and the logs of a small archive whose figures are known.
class Queries : public ClientTest, public WithParamInterface<db::Engine> {
protected:
    Queries()
        : ClientTest(GetParam())
    {
        const auto archived = [&](const QString& classCode, const QDate& date) {
            return addRecord({{"ClassCode", classCode}, {"ArchivesDate", date.startOfDay()}});
        };
        first = archived("01", {2024, 1, 10});
        archived("01", {2024, 1, 20});
        archived("02", {2024, 2, 1});
        archived("02", {1975, 6, 1}); // before the first day that the statistics take by default
        const QVariant admin = server.value("select ID from Staff where LoginName='admin'");
        const auto changed = [&](const QDateTime& when, const QString& before, const QString& after) {
            server.insert("DocStatusChg", {{"DocID", first},
                                           {"StaffID", admin},
                                           {"ChgDate", when},
                                           {"ComputerName", "DESK"},
                                           {"PrevStatus", before},
                                           {"NextStatus", after}});
        };
        changed(QDateTime({2024, 1, 10}, {9, 0}), "未处理", client::ArchivedStatus);
        changed(QDateTime({2024, 3, 5}, {16, 30}), client::ArchivedStatus, "已处理");
        const auto used = [&](const QDateTime& start, double hours) {
            server.insert("SysRec", {{"StaffID", admin},
                                     {"ComputerName", "DESK"},
                                     {"StartTime", start},
                                     {"EndTime", start.addSecs(qint64(hours * 3600))},
                                     {"UseTime", hours / 24}});
        };
        used(QDateTime({2024, 1, 10}, {8, 0}), 24);
        used(QDateTime({2024, 1, 11}, {8, 0}), 1.05);
        logIn();
    }

    qint64 first = 0;
};

ON_BOTH_ENGINES(Queries);

TEST_P(Queries, CountTheArchivedPhotographsByClass)
{
    user.onDialog("FormDocStatic", [](QWidget& window) {
        click(window, "FindBtn");
        EXPECT_THAT(columnTexts(window, "DBGrid1", "数目"), ElementsAre("2", "1"));
        EXPECT_EQ(textOf(window, "lbResult"), "合计照片数：3");

        type(window, "deBorrowDateFrom", "2024.01.15");
        type(window, "deBorrowDateTo", "2024.01.31");
        click(window, "FindBtn");
        EXPECT_EQ(textOf(window, "lbResult"), "合计照片数：1");
        window.close();
    });
    click(main(), "ItemStatic");
}

TEST_P(Queries, ListTheStatusChangesAndTheSystemUseThatMeetTheirCriteria)
{
    user.onDialog("FormDocStatusQry", [](QWidget& window) {
        click(window, "FindBtn");
        EXPECT_EQ(textOf(window, "LabelNum"), "2");
        choose(window, "cbDocStatusNext", "已处理");
        click(window, "FindBtn");
        EXPECT_EQ(textOf(window, "LabelNum"), "1");
        window.close();
    });
    click(main(), "ItemStatusChgQry");

    user.onDialog("FormUserSysRec", [](QWidget& window) {
        click(window, "FindBtn");
        EXPECT_EQ(textOf(window, "LabelNum"), "3"); // and this login, which has no time yet
        EXPECT_EQ(textOf(window, "LabelTime"), "25:03:00");
        type(window, "deBorrowDateFrom", "2024.01.11");
        type(window, "deBorrowDateTo", "2024.12.31");
        click(window, "FindBtn");
        EXPECT_EQ(textOf(window, "LabelNum"), "1");
        EXPECT_EQ(textOf(window, "LabelTime"), "1:03:00");
        window.close();
    });
    click(main(), "ItemSysUseQuery");
}

} // namespace
} // namespace orvane::test
