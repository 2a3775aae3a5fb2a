// The searches of the search window, on an archive of 1,000,000 photo records with colour histograms, in the embedded
// database or on PostgreSQL (`search postgresql`, in the environment of pg_virtualenv):
//
//     similar_vs_scan               a similar-image search, from the command to the ranked list, after one earlier
//                                   search, against the engine summing every value of `ImgHis` once
//     similar_first_vs_scan         the first search of a server that has just started, which reads its colour index
//     similar_after_change_vs_scan  the next search after 1,000 records were added and 1,000 deleted
//     similar_index_mb              what the server holds more once it has searched
//     anyword_vs_engine     a one-word search to its first packet and total, against the engine counting the records
//                           that hold the word in a text column of the bare table
//     class_vs_engine_scan  selecting the class that holds 1% of the records in the tree, against that same count

#include "bench/client/archive/benchmarks.h"
#include "bench/support/archive.h"
#include "bench/support/bench.h"
#include "client/core/lists/record_list.h"
#include "client/core/tree/document_tree.h"
#include "database/engine/driver.h"
#include "tests/client/support/test_client.h"
#include "tests/support/photos.h"
#include "tests/support/test_server.h"

#include <QRadioButton>
#include <QTemporaryDir>

namespace orvane::bench {
namespace {

constexpr int archiveSize = 1'000'000;
constexpr int shown = 20;         ///< the closest records that the search lists, as the window offers by default
const QString word = "北京市300"; ///< the place of one record in 301

/// Fourteen rising shares for every record, which differ from record to record.
double shareOf(qint64 record, int index)
{
    return std::min(1.0, (index + 1) / 14.0 * (0.5 + double((record * 7919 + index) % 1000) / 2000.0));
}

void addHistograms(db::Driver& engine, db::Engine kind)
{
    const char* const indexes = kind == db::Engine::SQLite
                                    ? "(with recursive o(k) as (select 0 union all select k + 1 from o where k < 13) "
                                      "select k from o)"
                                    : "(select k from generate_series(0, 13) k)";
    const char* const least = kind == db::Engine::SQLite ? "min" : "least";
    // PostgreSQL checks each row's reference, and logs it, in more time than a statement may take: neither is needed
    // for rows whose records are there and whose log is trimmed below.
    if (kind == db::Engine::PostgreSQL)
        engine.runScript("set statement_timeout=0; set session_replication_role=replica");
    // In the order of the records, as registrations write them: PostgreSQL keeps a record's rows together so.
    engine.runScript(QString("insert into ImgHis(DocID, Ord, His) select d.ID, o.k, %1(1.0, (o.k + 1) / 14.0 * "
                             "(0.5 + ((d.ID * 7919 + o.k) % 1000) / 2000.0)) from Doc d, %2 o order by 1, 2")
                         .arg(least, indexes));
    if (kind == db::Engine::PostgreSQL)
        engine.runScript("set session_replication_role=origin; reset statement_timeout; analyze ImgHis");
    // An archive that was searched before has trimmed its log of changes meanwhile.
    engine.runScript("delete from ColourChange where Seq<(select max(Seq) from ColourChange)");
}

/// Adds 1,000 records with histograms after the last, and deletes the first 1,000 with theirs, all of class "01".
void changeRecords(db::Driver& engine)
{
    const qint64 last = engine.value("select max(ID) from Doc").toLongLong();
    db::Transaction transaction(engine);
    for (qint64 record = last + 1; record <= last + 1000; ++record) {
        engine.run(Sql("insert into Doc(ID, SerialNo, ClassCode, QueryNo, Title) values(?,?,'01',?,?)", record, record,
                       QString("01-%1").arg(record), QString("第%1张照片").arg(record)));
        for (int index = 0; index < 14; ++index)
            engine.run(Sql("insert into ImgHis(DocID, Ord, His) values(?,?,?)", record, index, shareOf(record, index)));
    }
    engine.run("delete from Doc where ID in (select ID from Doc where ClassCode='01' order by ID limit 1000)");
    transaction.commit();
}

/// Counts the records that hold the word in one of the text columns that a search by any word looks into.
Sql wordInTextColumns()
{
    QStringList matches;
    for (const char* column : {"Title", "QueryNo", "PicMan", "PicPlace", "People", "KeyWords", "Content", "Duty",
                               "ComeFrom", "Comment", "Comm1", "Comm2", "Comm3", "Comm4"})
        matches << QString("%1 like ?").arg(column);
    const QString pattern = '%' + word + '%';
    return Sql::withValues("select count(*) from Doc where " + matches.join(" or "),
                           QVariantList(matches.size(), pattern));
}

void waitFor(const std::function<bool()>& condition)
{
    if (!test::waitFor(condition, 600'000))
        throw Error("the search did not end");
}

} // namespace

void searches()
{
    const db::Engine kind = engineArgument(0);
    test::ScriptedUser user;
    test::TestServer server(kind);
    db::Driver& engine = server.database().driver();
    generateArchive(engine, archiveSize, kind);
    addHistograms(engine, kind);
    server.restart();
    const QTemporaryDir scratch;
    const QString sample = test::writePhoto(scratch.filePath("sample.jpg"), {.size = {400, 300}});

    const double summed = bestOf(3, [&] { engine.value(Sql("select sum(His) from ImgHis")); });
    double counted = 0;
    const double scanned = bestOf(3, [&] { counted = engine.value(wordInTextColumns()).toDouble(); });

    test::TestClient client(user, server.address(), "admin", test::adminPassword);
    client::TFormMain& main = client.main();
    client::RecordList& list = main.records();

    test::click(main, "ItemQuery");
    QWidget& window = test::find(main, "FormQryTitle");
    test::click(window, "TabSheetRan");
    test::type(window, "edRand", word);
    const double anyWord = bestOf(3, [&] { test::click(window, "FindBtn"); });
    if (client::dm().GlobalClientDS.TotalCount() != qint64(counted))
        throw Error("the search by any word found another number of records");

    test::click(window, "TabSheetSame");
    test::find<QRadioButton>(window, "rd2").setChecked(true);
    user.answerFile(sample);
    test::click(window, "btnImgRead");
    const auto similarSearch = [&] {
        list.DoSQL(Sql("DocID=0"));
        return millisecondsOf([&] {
            test::click(window, "FindBtn");
            waitFor([&] { return list.rows().count() == shown; });
        });
    };
    const double heldBefore = residentMegabytes(server.processId());
    const double first = similarSearch();
    const double similar = similarSearch();
    const double indexHeld = residentMegabytes(server.processId()) - heldBefore;
    changeRecords(engine);
    const double afterChange = similarSearch();
    window.close();

    QTreeWidgetItem* other = main.tree().GetNode("人物(02)");
    QTreeWidgetItem* node = main.tree().GetNode("风景(03)");
    if (!other || !node)
        throw Error("the tree has no classes 02 and 03");
    QList<double> selections;
    for (int run = 0; run < 3; ++run) {
        main.tree().setCurrentItem(other);
        test::settle();
        selections << millisecondsOf([&] {
            main.tree().setCurrentItem(node);
            test::settle();
        });
    }
    const double classSelected = *std::ranges::min_element(selections);
    if (client::dm().GlobalClientDS.TotalCount() != archiveSize / 100)
        throw Error("the class holds another number of records");

    report("engine_sum_ms", summed);
    report("similar_first_ms", first);
    report("similar_first_vs_scan", first / summed);
    report("similar_ms", similar);
    report("similar_vs_scan", similar / summed);
    report("similar_after_change_ms", afterChange);
    report("similar_after_change_vs_scan", afterChange / summed);
    report("similar_index_mb", indexHeld);
    report("anyword_ms", anyWord);
    report("engine_count_ms", scanned);
    report("anyword_vs_engine", anyWord / scanned);
    report("class_ms", classSelected);
    report("class_vs_engine_scan", classSelected / scanned);
}

} // namespace orvane::bench
