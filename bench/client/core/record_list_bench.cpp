// The record list of an archive of 1,000,000 photo records, through the main window, on the embedded database or on
// PostgreSQL (`list postgresql`, in the environment of pg_virtualenv):
//
//     open_vs_engine         opening the list of all records, up to its first packet and its total, against the
//                            engine's own query for the keys in the list's order
//     last_vs_second_packet  the paging step at the end of a list of 100,000 rows against the one that brings the
//                            second packet; each the median of ten neighbours, as one step takes a millisecond or so
//     fetch_all_growth       fetching a whole list of 100,000 rows, as "全选记录" does, against one of 10,000
//     client_peak_mb         the most memory that the client held, with those 100,000 rows among it

#include "bench/client/core/benchmarks.h"
#include "bench/support/archive.h"
#include "bench/support/bench.h"
#include "database/engine/driver.h"
#include "tests/client/support/test_client.h"
#include "tests/support/test_server.h"

namespace orvane::bench {
namespace {

constexpr int archiveSize = 1'000'000;
constexpr int largeList = 100'000; ///< the records of class "02": every tenth
constexpr int smallList = 10'000;  ///< those of class "03": every hundredth

/// Opens the list with the condition and fetches every row, as the commands on all records do.
void fetchWholeList(client::RecordList& list, const Sql& condition)
{
    if (!list.DoSQL(condition) || !list.GetAllRec())
        throw Error("the list could not be fetched");
}

void expectRows(int rows)
{
    if (client::dm().GlobalClientDS.TotalCount() != rows)
        throw Error(QString("the list has %1 rows, not %2").arg(client::dm().GlobalClientDS.TotalCount()).arg(rows));
}

} // namespace

void recordList()
{
    test::ScriptedUser user;
    const db::Engine kind = engineArgument(0);
    test::TestServer server(kind);
    db::Driver& engine = server.database().driver();
    const double generated = millisecondsOf([&] { generateArchive(engine, archiveSize, kind); });
    report("generate_ms", generated);

    const double engineOrder = bestOf(3, [&] {
        qint64 keys = 0;
        engine.run("select ID from Doc order by QueryNo, ID", [&](const Row&) { ++keys; });
        if (keys != archiveSize)
            throw Error("the archive was not generated");
    });

    forgetPeakMemory();
    test::TestClient client(user, server.address(), "admin", test::adminPassword);
    client::RecordList& list = client.main().records();
    const double opened = bestOf(3, [&] {
        if (!list.DoSQL(Sql()))
            throw Error("the list did not open");
    });
    expectRows(archiveSize);
    report("open_ms", opened);
    report("engine_order_ms", engineOrder);
    report("open_vs_engine", opened / engineOrder);

    const double small = bestOf(2, [&] { fetchWholeList(list, Sql("ClassCode=?", "03")); });
    expectRows(smallList);
    const double large = millisecondsOf([&] { fetchWholeList(list, Sql("ClassCode=?", "02")); });
    expectRows(largeList);
    report("fetch_all_small_ms", small);
    report("fetch_all_large_ms", large);
    report("fetch_all_growth", large / small);
    report("client_peak_mb", peakMegabytes());

    list.DoSQL(Sql("ClassCode=?", "02"));
    QList<double> steps;
    for (bool last = false; !last;)
        steps << millisecondsOf([&] { last = client::dm().GlobalClientDS.IsAllRecFetched(); });
    expectRows(largeList);
    const double second = median(steps.first(10));
    const double lastSteps = median(steps.last(10));
    report("second_packet_ms", second);
    report("last_packet_ms", lastSteps);
    report("last_vs_second_packet", lastSteps / second);
}

} // namespace orvane::bench
