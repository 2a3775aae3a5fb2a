// The Word, Excel and XML documents of the selected records, through the main window's commands, on an archive of
// 500,000 records in the embedded database or on PostgreSQL (`export postgresql`, in the environment of pg_virtualenv):
//
//     export_growth   for the slowest of the three documents: 50,000 rows against 5,000
//     <kind>_ms       each document's time for the two lists

#include "bench/client/core/benchmarks.h"
#include "bench/support/archive.h"
#include "bench/support/bench.h"
#include "client/core/lists/record_list.h"
#include "database/engine/driver.h"
#include "tests/client/support/test_client.h"
#include "tests/support/test_server.h"

#include <QTemporaryDir>

namespace orvane::bench {
namespace {

constexpr int archiveSize = 500'000;
constexpr int largeList = 50'000; ///< class "02"
constexpr int smallList = 5'000;  ///< class "03"

struct Document {
    const char* name;
    const char* command;
    const char* extension;
};

constexpr Document documents[] = {
    {"word", "ItemWord", "doc"},
    {"excel", "ItemExcel", "xls"},
    {"xml", "ItemXML", "xml"},
};

} // namespace

void exports()
{
    test::ScriptedUser user;
    const db::Engine kind = engineArgument(0);
    test::TestServer server(kind);
    generateArchive(server.database().driver(), archiveSize, kind);
    test::TestClient client(user, server.address(), "admin", test::adminPassword);
    client::RecordList& list = client.main().records();
    const QTemporaryDir folder;

    /// The milliseconds of each document for the records of the class, all selected.
    const auto timesFor = [&](const QString& classCode, int rows) {
        if (!list.DoSQL(Sql("ClassCode=?", classCode)) || !list.GetAllRec() || list.rows().count() != rows)
            throw Error("the list could not be fetched");
        test::click(client.main(), "ItemSeleAll");
        QList<double> times;
        for (const Document& document : documents) {
            user.answerFile(folder.filePath(QString("%1-%2.%3").arg(document.name, classCode, document.extension)));
            times << millisecondsOf([&] { test::click(client.main(), document.command); });
        }
        if (user.takeShown() != QStringList(std::size(documents), "文档保存成功！"))
            throw Error("a document was not saved");
        return times;
    };

    const QList<double> small = timesFor("03", smallList);
    const QList<double> large = timesFor("02", largeList);
    for (qsizetype kind = 0; kind < small.size(); ++kind) {
        report(QString("%1_small_ms").arg(documents[kind].name), small[kind]);
        report(QString("%1_large_ms").arg(documents[kind].name), large[kind]);
    }
    const qsizetype slowest = std::ranges::max_element(large) - large.begin();
    report("export_growth", large[slowest] / small[slowest]);
}

} // namespace orvane::bench
