// An office at work: clerks, each a client of their own with a login of their own, all on one server, for
// `scripts/bench load [sqlite|postgresql] [SECONDS]` (15 by default) at 1, 4, 16 and 64 clients. A clerk pages through
// the record list, opens a record with its attachments and EXIF rows, searches by any word and downloads a preview;
// one client in eight imports photographs meanwhile.
//
//     calls_per_s_N   the calls of the clerks who read, all together, a second
//     p99_ms_N        the 99th percentile of those calls
//     imported_N      the photographs that the importing clients registered meanwhile
//     server_mb_N     the most memory that the server held while N clients worked
//     scale_16_vs_1   calls_per_s_16 against calls_per_s_1
//     mb_per_link_64  server_mb_64 above server_mb_1, for each further link
//     errors          calls that failed, at all levels; it must be 0
//
// A PostgreSQL engine needs the environment of pg_virtualenv, which scripts/bench makes for it.

#include "bench/server/benchmarks.h"
#include "bench/support/archive.h"
#include "bench/support/bench.h"
#include "client/archive/search/search_fields.h"
#include "client/core/common/globals.h"
#include "tests/server/served.h"
#include "tests/support/photos.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>

namespace orvane::bench {
namespace {

using test::TestServer;
using Clock = std::chrono::steady_clock;

constexpr int levels[] = {1, 4, 16, 64};
constexpr int archiveSize = 10'000;
constexpr int importedAtStart = 24;
constexpr int packet = 40;
constexpr int pagesRead = 3; ///< a clerk who looks through a list seldom goes further
const QString listQuery = "select * from DocInpt";
const QString listOrder = " order by QueryNo";

QString loginOf(int clerk)
{
    return QString("clerk%1").arg(clerk);
}

/// Records in the words of both engines, each with the fields that the lists show.
void fillArchive(TestServer& server)
{
    const qint64 archived =
        server.value(Sql("select ID from DocStatus where Name=?", client::ArchivedStatus)).toLongLong();
    db::Transaction transaction(server.database());
    for (int i = 1; i <= archiveSize; ++i) {
        server.insert("Doc", {{"SerialNo", i},
                              {"ClassCode", i % 10 == 5 ? "02" : "01"},
                              {"QueryNo", QString("01-%1").arg((i * 7919) % archiveSize, 7, 10, QChar('0'))},
                              {"Title", QString("第%1张照片：长城、故宫与颐和园").arg(i)},
                              {"StatusID", archived},
                              {"PicMan", QString("摄影者%1").arg(i % 97)},
                              {"PicDate", QDate(1990, 1, 1).addDays(i % 12000)},
                              {"PicPlace", QString("北京市%1").arg(i % 301)},
                              {"KeyWords", "风景 建筑"}});
    }
    transaction.commit();
    for (int clerk = 0; clerk < levels[std::size(levels) - 1]; ++clerk)
        server.addUser({.loginName = loginOf(clerk), .password = "clerk-secret", .tags = {105}});
}

void importOne(client::IVideoClass& app, const QByteArray& bytes)
{
    app.DocUpLoadClient({.Title = "新照片",
                         .ClassCode = "01",
                         .DocType = "照片档案",
                         .DestFileName = test::upload(app, bytes),
                         .DestFileSize = bytes.size(),
                         .DestFileExt = "jpg"});
}

/// The records that have a photograph, and the stored names of their previews.
struct Photographed {
    QList<qint64> records;
    QStringList previews;
};

Photographed photographed(TestServer& server)
{
    Photographed found;
    for (const Row& row : server.select("select DocID,PhotoFile from DocAttrib where Property='预览'").rows) {
        found.records << row.at(0).toLongLong();
        found.previews << row.at(1).toString();
    }
    if (found.records.isEmpty())
        throw Error("the photographs imported at the start have no previews");
    return found;
}

/// What all clients of one level measure.
struct Tally {
    std::mutex mutex;
    QList<double> milliseconds;
    int imported = 0;
    QStringList errors;
};

class Clerk {
public:
    Clerk(int number, const QString& address, const Photographed& photos, const QByteArrayList& photographs)
        : photos_(photos)
        , photographs_(photographs)
        , random_(quint32(number + 1))
        , connection_(test::logIn(address, loginOf(number), "clerk-secret"))
        , isImporter_(number % 8 == 7)
    {
    }

    void work(const std::atomic<bool>& stopping, Tally& tally)
    {
        QList<double> times;
        int imported = 0;
        QStringList errors;
        while (!stopping) {
            try {
                if (isImporter_) {
                    importOne(app(), photographs_[random_.bounded(int(photographs_.size()))]);
                    ++imported;
                } else {
                    readAsAClerkDoes(times);
                }
            } catch (const std::exception& failure) {
                errors << messageOf(failure);
            }
        }
        const std::lock_guard lock(tally.mutex);
        tally.milliseconds << times;
        tally.imported += imported;
        tally.errors << errors;
    }

private:
    client::IVideoClass& app() { return connection_->AppServer(); }

    template<typename Work>
    void timed(QList<double>& times, Work&& work)
    {
        const Clock::time_point start = Clock::now();
        work();
        times << std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    /// The packet of the list behind the row with this key, as the record list asks for it.
    RowPacket page(QList<double>& times, const Sql& query, const QVariant& lastKey = {})
    {
        RowPacket rows;
        QVariant ownerData = QVariantList{toVariant(query), lastKey};
        timed(times, [&] { rows = connection_->getRecords("pd1", {}, packet, ownerData); });
        return rows;
    }

    void readList(QList<double>& times, const Sql& query)
    {
        QVariant lastKey;
        for (int number = 0; number < pagesRead; ++number) {
            const RowPacket rows = page(times, query, lastKey);
            if (rows.rows.size() < packet)
                return;
            lastKey = rows.rows.last().first().toString();
        }
    }

    void readAsAClerkDoes(QList<double>& times)
    {
        readList(times, Sql(listQuery + listOrder));

        const int chosen = random_.bounded(int(photos_.records.size()));
        const qint64 record = photos_.records[chosen];
        QVariant none;
        timed(times, [&] {
            connection_->getRecords(
                "pd2", Sql("select * from DocAttribInpt where DocID=? order by IsDefault desc,DocAttribID", record),
                IAppServer::allRows, none);
        });
        timed(times, [&] {
            connection_->getRecords(
                "pd4", Sql("select * from PhotoExifInpt where DocID=? order by ShowOrd,PhotoExifID", record),
                IAppServer::allRows, none);
        });

        const QString word = QString("北京市%1").arg(random_.bounded(301));
        page(times,
             Sql(listQuery + " where ") + client::anyWordCondition(client::QryType::Records, word) + Sql(listOrder));

        for (qint64 position = 0, size = 1; position < size;) {
            std::optional<client::FileChunk> chunk;
            timed(times, [&] { chunk = app().DownLoadFile(photos_.previews[chosen], position); });
            if (!chunk || chunk->Content.isEmpty())
                throw Error("a preview could not be downloaded");
            size = chunk->FileLeng;
            position += chunk->Content.size();
        }
    }

    const Photographed& photos_;
    const QByteArrayList& photographs_;
    QRandomGenerator random_;
    std::unique_ptr<client::TSecDComConnection> connection_;
    const bool isImporter_;
};

double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, qsizetype(share * double(values.size())))];
}

} // namespace

void officeLoad()
{
    const QStringList given = arguments();
    const std::chrono::seconds duration(given.value(1, "15").toInt());
    TestServer server(engineArgument(0));
    fillArchive(server);
    const QByteArrayList photos = cameraPhotographs(8);
    {
        const auto importer = test::logIn(server.address());
        for (int i = 0; i < importedAtStart; ++i)
            importOne(importer->AppServer(), photos[i % photos.size()]);
    }
    const Photographed found = photographed(server);

    QMap<int, double> callsPerSecond;
    QMap<int, double> megabytes;
    int errors = 0;
    for (const int clients : levels) {
        std::vector<std::unique_ptr<Clerk>> clerks;
        for (int number = 0; number < clients; ++number)
            clerks.push_back(std::make_unique<Clerk>(number, server.address(), found, photos));
        forgetPeakMemory(server.processId());

        Tally tally;
        std::atomic<bool> stopping = false;
        QElapsedTimer clock;
        clock.start();
        {
            std::vector<std::jthread> workers;
            for (const auto& clerk : clerks)
                workers.emplace_back([&] { clerk->work(stopping, tally); });
            std::this_thread::sleep_for(duration);
            stopping = true;
        }
        const double seconds = double(clock.elapsed()) / 1000;
        megabytes[clients] = peakMegabytes(server.processId());
        callsPerSecond[clients] = double(tally.milliseconds.size()) / seconds;
        errors += int(tally.errors.size());
        for (const QString& error : std::as_const(tally.errors).first(std::min<qsizetype>(tally.errors.size(), 5)))
            std::cerr << clients << " clients: " << error.toStdString() << '\n';

        report(QString("calls_per_s_%1").arg(clients), callsPerSecond[clients]);
        report(QString("p99_ms_%1").arg(clients), percentile(tally.milliseconds, 0.99));
        report(QString("imported_%1").arg(clients), tally.imported);
        report(QString("server_mb_%1").arg(clients), megabytes[clients]);
    }
    report("scale_16_vs_1", callsPerSecond[16] / callsPerSecond[1]);
    report("mb_per_link_64", (megabytes[64] - megabytes[1]) / 63);
    report("errors", errors);
}

} // namespace orvane::bench
