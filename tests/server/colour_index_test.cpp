// The similar-image search that the server ranks from its colour index, against the ranking of the engine in SQL.
#include "database/engine/driver.h"
#include "database/procedures.h"
#include "tests/server/served.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace orvane::test {
namespace {

constexpr int records = 3000;
constexpr int hiddenClassEvery = 3; ///< every third record is of class "02"

using Histogram = std::array<double, 14>;

QString hisText(const Histogram& values)
{
    QString text;
    for (const double value : values)
        text += QString::number(value, 'g', 17) + ' ';
    return text;
}

class ColourIndex : public Served {
protected:
    ColourIndex()
    {
        db::Driver& engine = server.database().driver();
        db::Transaction transaction(engine);
        for (int key = 1; key <= records; ++key)
            addRecord(key, randomHistogram());
        transaction.commit();
    }

    Histogram randomHistogram()
    {
        Histogram values;
        for (double& value : values)
            value = random_.generateDouble();
        return values;
    }

    void addRecord(qint64 key, const Histogram& values)
    {
        db::Driver& engine = server.database().driver();
        engine.run(Sql("insert into Doc(ID,ClassCode,SecretID) values(?,?,1)", key,
                       key % hiddenClassEvery == 0 ? "02" : "01"));
        setHistogram(key, values);
    }

    void setHistogram(qint64 key, const Histogram& values)
    {
        db::Driver& engine = server.database().driver();
        engine.run(Sql("delete from ImgHis where DocID=?", key));
        for (int ord = 0; ord < 14; ++ord)
            engine.run(Sql("insert into ImgHis(DocID,Ord,His) values(?,?,?)", key, ord, values[ord]));
    }

    Histogram histogramOf(qint64 key)
    {
        Histogram values{};
        for (const Row& row : server.select(Sql("select Ord,His from ImgHis where DocID=?", key)).rows)
            values[std::clamp(row[0].toInt(), 0, 13)] = row[1].toDouble();
        return values;
    }

    /// What a search of the server leaves for the user, closest first.
    QList<Row> searched(client::IVideoClass& calls, qint64 user, const Histogram& sample, int type, const QString& keys)
    {
        server.execute(Sql("delete from ImgDis where StaffID=?", user));
        calls.ImgRetrieval(user, hisText(sample), type, keys);
        return distancesOf(user);
    }

    /// What the engine ranks in SQL for the same search.
    QList<Row> rankedBySql(const Histogram& sample, int type, const QString& keys)
    {
        server.execute(Sql("delete from ImgDis where StaffID=?", admin));
        db::call(server.database(), "ImgRetrieval",
                 {{"StaffID", admin}, {"His", hisText(sample)}, {"DocIDType", type}, {"DocIDs", keys}});
        return distancesOf(admin);
    }

    QList<Row> distancesOf(qint64 user)
    {
        return server.select(Sql("select DocID,fDis from ImgDis where StaffID=? order by fDis,DocID", user)).rows;
    }

    /// Every search of the table on the ranges and lists, for each sample, as the engine ranks it.
    void expectTheEnginesRanking(const QList<Histogram>& samples)
    {
        const Row ends = server.select("select min(ID),max(ID) from Doc").rows.first();
        QStringList list;
        for (qint64 key = 2; key <= 900; key += 3)
            list << QString::number(key);
        list << "999999"
             << "5"
             << "5"; // a key of no record, and one twice
        const std::pair<int, QString> searches[] = {
            {2, QString("%1,%2").arg(ends[0].toLongLong()).arg(ends[1].toLongLong())},
            {2, "700,1800"},
            {1, list.join(',')},
        };
        for (const Histogram& sample : samples) {
            for (const auto& [type, keys] : searches) {
                const QList<Row> expected = rankedBySql(sample, type, keys);
                EXPECT_EQ(expected.size(), 100);
                EXPECT_EQ(searched(app, admin, sample, type, keys), expected)
                    << type << ' ' << keys.left(40).toStdString();
            }
        }
    }

    QRandomGenerator random_{19};
    const qint64 admin = server.value("select ID from Staff where LoginName='admin'").toLongLong();
};

ON_BOTH_ENGINES(ColourIndex);

TEST_P(ColourIndex, RanksAsTheEngineAndFollowsEveryChange)
{
    // Ties: ten records with the histogram of record 100, which break by their keys, and 300 with that of record 1000,
    // more than a search keeps twice over.
    const Histogram tied = histogramOf(100);
    for (qint64 key = 110; key > 100; --key)
        setHistogram(key, tied);
    const Histogram manyTied = histogramOf(1000);
    for (qint64 key = 1300; key > 1000; --key)
        setHistogram(key, manyTied);
    // Records whose rows the floats cannot hold: an index out of its range, a share far beyond 1, and one row less.
    Histogram large = randomHistogram();
    large[3] = 5000.25;
    setHistogram(201, large);
    server.execute(Sql("update ImgHis set Ord=20 where DocID=202 and Ord=13"));
    server.execute(Sql("delete from ImgHis where DocID=203 and Ord=0"));
    const Histogram near203 = histogramOf(203);

    // Samples that single floats cannot hold, or whose differences overflow them: every record is as far, by key.
    Histogram beyondFloats = randomHistogram();
    beyondFloats[5] = 1e39;
    Histogram overflowing = randomHistogram();
    overflowing[2] = overflowing[9] = -3e38;

    expectTheEnginesRanking({tied, manyTied, randomHistogram(), histogramOf(202), near203, beyondFloats, overflowing});

    // Changes between two searches, written past the server: new records, more than one connection reads again,
    // deleted ones (their rows go with them), new shares for others, and a histogram made whole again.
    db::Driver& engine = server.database().driver();
    {
        db::Transaction transaction(engine);
        for (qint64 key = records + 1; key <= records + 1200; ++key)
            addRecord(key, randomHistogram());
        addRecord(records + 1500, tied);
        transaction.commit();
    }
    server.execute(Sql("delete from Doc where ID>=? and ID<=?", 90, 105));
    engine.run("update ImgHis set His=His/2 where DocID>=500 and DocID<=550");
    setHistogram(203, near203);
    addRecord(-4, tied); // a key before every other

    expectTheEnginesRanking({tied, manyTied, randomHistogram(), near203});
}

TEST_P(ColourIndex, KeepsOnlyTheRecordsThatTheUserSees)
{
    const qint64 limited = server.addUser({.loginName = "limited", .tags = {106}});
    const QVariant group = server.value(Sql("select RightID from StaffRight where StaffID=?", limited));
    server.execute(Sql("update RightGroup set SecretAll=?,ClassCodeAll=? where ID=?", false, false, group));
    server.execute(Sql("insert into RightMJ(RightID,SecretID) values(?,1)", group));
    server.execute(Sql("insert into RightClassCode(RightID,ClassCode) values(?,'01')", group));
    const auto asLimited = logIn(server.address(), "limited", "clerk-secret");

    // The 400 closest records are hidden from the user.
    const Histogram sample = histogramOf(1);
    for (qint64 key = 3; key <= 1200; key += hiddenClassEvery) {
        Histogram near = sample;
        near[key % 14] += 1e-9 * double(key);
        setHistogram(key, near);
    }
    const auto visibleKeys = [&] {
        return server.column("select ID from Doc where ClassCode='01' order by ID").join(',');
    };
    const QString all = QString("1,%1").arg(records);
    EXPECT_EQ(searched(asLimited->AppServer(), limited, sample, 2, all), rankedBySql(sample, 1, visibleKeys()));

    // A record that moves to a hidden class, and one that comes out of it, count from the next search.
    server.execute("update Doc set ClassCode='02' where ID=1");
    server.execute("update Doc set ClassCode='01' where ID=6");
    const QList<Row> found = searched(asLimited->AppServer(), limited, sample, 2, all);
    EXPECT_EQ(found, rankedBySql(sample, 1, visibleKeys()));
    EXPECT_EQ(found.first().first(), 6);
}

TEST_P(ColourIndex, OrdersDistancesThatAreInfiniteOrNoNumberAsTheEngine)
{
    // Shares that a statement may write: infinite on both engines, and on PostgreSQL one that is not a number.
    db::Driver& engine = server.database().driver();
    engine.run(Sql("update ImgHis set His=? where DocID in (8,10) and Ord=2", std::numeric_limits<double>::infinity()));
    if (GetParam() == db::Engine::PostgreSQL)
        engine.run(Sql("update ImgHis set His=? where DocID in (9,11) and Ord=5", std::nan("")));
    const auto written = [](const QList<Row>& rows) { // as text, since no number equals one that is not a number
        QStringList texts;
        for (const Row& row : rows)
            texts << row[0].toString() + '=' + QString::number(row[1].toDouble(), 'g', 17);
        return texts;
    };
    const Histogram sample = randomHistogram();
    for (const QString& keys : {QString("7,8,9,10,11,12"), QString("11,10,9")}) {
        const QStringList expected = written(rankedBySql(sample, 1, keys));
        EXPECT_EQ(expected.size(), keys.count(',') + 1);
        EXPECT_EQ(written(searched(app, admin, sample, 1, keys)), expected) << keys.toStdString();
    }
}

TEST_P(ColourIndex, ReadsTheSharesWhateverTheEngineIsToldOfByteStrings)
{
    if (GetParam() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "only PostgreSQL has a setting for how it writes byte strings";
    // As an administrator may have set it for the database, for an older program.
    db::Driver& engine = server.database().driver();
    const QString database = engine.value("select current_database()").toString();
    engine.run(Sql("alter database \"" + database + "\" set bytea_output='escape'"));
    server.restart();
    const auto link = logIn(server.address());
    const Histogram sample = randomHistogram();
    const QList<Row> found = searched(link->AppServer(), admin, sample, 2, "1,3000");
    engine.run(Sql("alter database \"" + database + "\" reset bytea_output"));
    EXPECT_EQ(found, rankedBySql(sample, 2, "1,3000"));
}

/// Puts an older copy of the database back while the server runs, as an administrator restores a backup.
class BackupCopy {
public:
    BackupCopy(TestServer& server, db::Engine engine)
        : engine_(engine)
    {
        db::Driver& driver = server.database().driver();
        if (engine == db::Engine::SQLite) {
            database_ = driver.value("select file from pragma_database_list where name='main'").toString();
            driver.run(Sql("vacuum into ?", path()));
        } else {
            database_ = driver.value("select current_database()").toString();
            run("pg_dump", {"-Fc", "-f", path(), database_});
        }
    }

    void restore()
    {
        if (engine_ == db::Engine::SQLite)
            run("sqlite3", {database_, ".restore '" + path() + "'"});
        else
            run("pg_restore", {"-c", "--single-transaction", "-d", database_, path()});
    }

private:
    QString path() const { return folder_.filePath("copy"); }

    static void run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForFinished(60'000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    const db::Engine engine_;
    QString database_;
    QTemporaryDir folder_;
};

TEST_P(ColourIndex, ReadsItselfAnewFromADatabaseRestoredFromAnOlderCopy)
{
    const Histogram sample = randomHistogram();
    const QString all = QString("1,%1").arg(records + 300);
    searched(app, admin, sample, 2, all);
    BackupCopy copy(server, GetParam());

    // After the copy: the closest records lose their histograms, and others come near.
    for (qint64 key = 1; key <= 100; ++key)
        setHistogram(key, randomHistogram());
    for (const Row& row : rankedBySql(sample, 2, all))
        server.execute(Sql("delete from ImgHis where DocID=?", row.first()));
    EXPECT_EQ(searched(app, admin, sample, 2, all), rankedBySql(sample, 2, all));

    db::Driver& engine = server.database().driver();
    const qint64 lastRead = engine.value("select max(Seq) from ColourChange").toLongLong();
    copy.restore();
    // More changes than before, so that the log holds others where the server read last.
    for (qint64 key = records + 1; key <= records + 300; ++key)
        addRecord(key, randomHistogram());
    ASSERT_GE(engine.value("select max(Seq) from ColourChange").toLongLong(), lastRead);
    EXPECT_EQ(searched(app, admin, sample, 2, all), rankedBySql(sample, 2, all));
}

TEST_P(ColourIndex, ReadsItselfAnewAfterTheHistogramsWereTruncated)
{
    if (GetParam() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite has no truncation: deleting every row fires the triggers of each";
    const Histogram sample = randomHistogram();
    const QString all = QString("1,%1").arg(records);
    searched(app, admin, sample, 2, all);

    // Past the server, as an administrator empties the table, and then new histograms for some of the records.
    db::Driver& engine = server.database().driver();
    engine.runScript("truncate ImgHis");
    for (qint64 key = 1; key <= 300; ++key)
        setHistogram(key, randomHistogram());
    const QList<Row> expected = rankedBySql(sample, 2, all);
    EXPECT_EQ(expected.size(), 100);
    EXPECT_EQ(searched(app, admin, sample, 2, all), expected);
}

TEST_P(ColourIndex, KeepsItsLogShortAlsoWhereNobodySearches)
{
    // More changes than the log keeps, as years of imports leave them, and a server that has never searched.
    db::Driver& engine = server.database().driver();
    engine.runScript(
        GetParam() == db::Engine::SQLite
            ? "insert into ColourChange(DocID,Stamp) with recursive n(k) as (select 1 union all select k + 1 "
              "from n where k < 1100000) select k % 3000, k from n"
            : "insert into ColourChange(DocID,Stamp) select k % 3000, k from generate_series(1, 1100000) k");
    const QVariant newest = engine.value("select max(Seq) from ColourChange");
    server.restart();
    const auto link = logIn(server.address());

    QDeadlineTimer patience(60'000);
    while (engine.value("select count(*) from ColourChange").toLongLong() > 500'000 && !patience.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(engine.value("select count(*) from ColourChange").toLongLong(), 500'000);
    EXPECT_EQ(engine.value("select max(Seq) from ColourChange"), newest);
    const Histogram sample = randomHistogram();
    EXPECT_EQ(searched(link->AppServer(), admin, sample, 2, "1,3000"), rankedBySql(sample, 2, "1,3000"));
}

} // namespace
} // namespace orvane::test
