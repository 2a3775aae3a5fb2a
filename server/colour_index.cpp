#include "server/colour_index.h"

#include "database/connection.h"
#include "database/engine/driver.h"
#include "platform/base/turns.h"
#include "server/log.h"

#include <malloc.h>

#include <bit>

#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace orvane::server {
namespace {

using db::HistogramRow;
using db::histogramSize;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr qint64 rowsPerPiece = histogramSize * 16384; ///< what one query reads while the index loads
constexpr qsizetype keysPerQuery = 16384;              ///< records whose rows one query reads by key
constexpr qsizetype packedPerQuery = 4096;      ///< records that one query reads packed, a few MB of the engine's text
constexpr qsizetype keysPerReloadPart = 512;    ///< changed records that one connection reads again
constexpr qsizetype keysPerCheckedPart = 128;   ///< candidates whose rows one connection reads
constexpr int mostParts = 4;                    ///< connections that read records by key for one search
constexpr qsizetype recordsPerThread = 1 << 16; ///< fewer are compared faster on one thread
constexpr qsizetype block = 1024;               ///< records whose sums stay in the first-level cache
constexpr float largestUsualShare = 2;          ///< shares are at most 1, and a little more when rounded
constexpr double largestUsualSample = 1e6;      ///< beyond it the floats' bound would be of little use
constexpr qint64 leastChangesKept = 500'000;    ///< by the log of colour changes
constexpr qint64 changesTrimmedAtOnce = 50'000;
constexpr std::chrono::minutes logLookedAtEvery{10};

/// For work on that many records; reading the index may take every core, as it waits on the engine.
int threadCount(qsizetype work, unsigned most = 8)
{
    const int cores = int(std::clamp(std::thread::hardware_concurrency(), 1U, most));
    return int(std::clamp<qsizetype>(work / recordsPerThread, 1, cores));
}

bool byBound(const ColourIndex::Candidate& a, const ColourIndex::Candidate& b)
{
    return a.bound < b.bound;
}

/// Runs `work(0)` to `work(count - 1)`, each on a thread of its own, and throws what the first that failed threw.
void onThreads(int count, const std::function<void(int)>& work)
{
    std::vector<std::exception_ptr> failures(count);
    {
        std::vector<std::jthread> threads;
        for (int part = 1; part < count; ++part) {
            threads.emplace_back([&, part] {
                try {
                    work(part);
                } catch (...) {
                    failures[part] = std::current_exception();
                }
            });
        }
        try {
            work(0);
        } catch (...) {
            failures[0] = std::current_exception();
        }
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

/// How far the sum of the 14 differences in single floats can lie from the sum in doubles, for a record whose shares
/// are at most `largestUsualShare`: converting both sides, subtracting and adding 14 terms each lose at most half a
/// unit of the last place, which this bounds twice over. Infinite for a sample too large to compare in floats.
double marginOf(const db::ColourShares& sample)
{
    double sum = 0;
    for (const double share : sample) {
        if (std::abs(share) > largestUsualSample)
            return infinity;
        sum += std::abs(share);
    }
    return (840 + 30 * (sum + histogramSize)) * 0x1p-24;
}

/// sums[i] += |column[i] - share|, which the compiler turns into vector instructions. Kept apart, so that it is
/// compiled knowing that the two do not overlap.
[[gnu::noinline]] void addDifferences(const float* __restrict column, float share, float* __restrict sums,
                                      qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        sums[i] += std::fabs(column[i] - share);
}

/// The rows of a list of keys, in the engine's own SQL.
Sql rowsOfKeys(db::Driver& driver, const QVariantList& keys)
{
    return Sql("select DocID,Ord,His from ImgHis where " + QString(driver.spelling().isIn).arg("DocID")
                   + " order by DocID,Ord",
               QVariant(keys));
}

} // namespace

struct ColourIndex::Loaded {
    std::vector<qint64> keys;
    std::vector<float> shares; ///< 14 for each key
    std::map<qint64, QList<HistogramRow>> unusual;

    /// Takes a record whose rows these are, sorted by `Ord`. One without 14 rows has no histogram.
    void add(qint64 key, const QList<HistogramRow>& rows)
    {
        if (rows.size() != histogramSize)
            return;
        bool usual = true;
        for (int index = 0; index < histogramSize; ++index)
            usual = usual && rows[index].ord == index && std::abs(rows[index].his) <= largestUsualShare;
        if (!usual) {
            unusual[key] = rows;
            return;
        }
        keys.push_back(key);
        for (const HistogramRow& row : rows)
            shares.push_back(float(row.his));
    }
};

namespace {

/// Groups rows of DocID, Ord and His, sorted by both, into records.
class RecordRows {
public:
    explicit RecordRows(std::function<void(qint64, const QList<HistogramRow>&)> take)
        : take_(std::move(take))
    {
    }

    void add(const Row& row)
    {
        const qint64 key = row[0].toLongLong();
        if (key != key_ || records_ == 0) {
            finish();
            key_ = key;
            ++records_;
        }
        rows_.append({row[1].toLongLong(), row[2].toDouble()});
    }

    /// Hands over the record being read.
    void finish()
    {
        if (!rows_.isEmpty())
            take_(key_, rows_);
        rows_.clear();
    }
    /// Forgets the record being read, which may have more rows.
    void drop() { rows_.clear(); }

    qint64 key() const { return key_; }
    int records() const { return records_; }

private:
    std::function<void(qint64, const QList<HistogramRow>&)> take_;
    qint64 key_ = 0;
    int records_ = 0;
    QList<HistogramRow> rows_;
};

/// Takes the rows of a record, sorted by `Ord`.
using Histograms = std::function<void(qint64 key, const QList<HistogramRow>& rows)>;

/// Reads the records from `first` to `last` in pieces, so that the engine's client never holds many rows at once.
void readRange(db::Driver& driver, qint64 first, qint64 last, ColourIndex::Loaded& into);
/// The same on PostgreSQL, which hands one row for each record, its rows packed.
void readPackedRange(db::Driver& driver, qint64 first, qint64 last, ColourIndex::Loaded& into);
std::pair<qint64, qint64> readPacked(db::Driver& driver, const QString& where, const QVariantList& values,
                                     const Histograms& take);
/// The records of the keys, in their order.
void readHistograms(db::Driver& driver, db::Engine engine, const QList<qint64>& keys, const Histograms& take);

} // namespace

ColourLog::ColourLog(std::shared_ptr<const db::Archive> archive)
    : archive_(std::move(archive))
    , keeper_([this](const std::stop_token& stop) { keep(stop); })
{
}

ColourLog::~ColourLog() = default;

void ColourLog::wake()
{
    {
        const std::lock_guard lock(mutex_);
        awake_ = true;
    }
    woken_.notify_one();
}

void ColourLog::keep(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex_);
            woken_.wait_for(lock, stop, logLookedAtEvery, [&] { return awake_; });
            awake_ = false;
        }
        if (stop.stop_requested())
            return;
        try {
            trim(stop);
        } catch (const std::exception& failure) {
            qWarning().noquote() << "ColourChange:" << failure.what();
        }
    }
}

void ColourLog::trim(const std::stop_token& stop)
{
    const std::unique_ptr<db::Driver> driver = archive_->openDriver();
    // Each a query of its own, which SQLite answers from an index.
    const Row ends = driver
                         ->rows("select (select min(Seq) from ColourChange),(select max(Seq) from ColourChange),"
                                "(select min(DocID) from ImgHis),(select max(DocID) from ImgHis)")
                         .value(0);
    const qint64 oldest = ends.value(0).toLongLong();
    const qint64 newest = ends.value(1).toLongLong();
    // As many changes as the records span: more cost a colour index more than reading itself anew.
    const qint64 kept = std::max(leastChangesKept, ends.value(3).toLongLong() - ends.value(2).toLongLong() + 1);
    if (newest - oldest <= 2 * kept)
        return;
    const qint64 below = newest - kept + 1;
    for (qint64 step = oldest; step < below && !stop.stop_requested();) {
        step = std::min(below, step + changesTrimmedAtOnce);
        db::Transaction transaction(*driver);
        driver->run(Sql("delete from ColourChange where Seq<?", step));
        transaction.commit();
    }
}

ColourIndex::ColourIndex(std::shared_ptr<const db::Archive> archive, std::shared_ptr<ColourLog> log)
    : archive_(std::move(archive))
    , log_(std::move(log))
{
}

ColourIndex::~ColourIndex() = default;

QList<db::Closeness> ColourIndex::closest(db::Connection& connection, const db::SimilarImageQuery& query,
                                          const db::Guard* guard)
{
    followChanges(connection.driver());
    const std::shared_lock lock(mutex_);

    // Mostly the candidates with the lowest bounds hold the closest records that the user sees. Each is a read of the
    // engine, whose pages lie apart: a few more than are kept, for records that are hidden or came closer in doubles.
    // A record's distance lies at most two margins above its bound, so every record whose bound lies that close to the
    // last that is kept may be closer; those come in the same read, as records of one histogram do.
    Bounds lowest = lowestBounds(query, 2 * db::closestKept);
    if (qsizetype(lowest.best.size()) >= db::closestKept) {
        const auto last = lowest.best.begin() + (db::closestKept - 1);
        std::nth_element(lowest.best.begin(), last, lowest.best.end(), byBound);
        const double within = last->bound + 2 * marginOf(query.sample);
        if (std::isfinite(within) && lowest.rest <= within)
            lowest = lowestBounds(query, keysPerQuery, within);
    }
    QList<db::Closeness> found;
    check(connection, guard, query, lowest.best, found);
    if (found.size() == db::closestKept && found.last().distance < lowest.rest)
        return found;

    // Else many of them are hidden, or changed since: every other candidate, batch after batch.
    std::vector<qint64> checked;
    for (const Candidate& candidate : lowest.best)
        checked.push_back(candidate.key);
    std::ranges::sort(checked);
    std::vector<Candidate> all = lowestBounds(query, std::numeric_limits<qsizetype>::max()).best;
    std::erase_if(all, [&](const Candidate& candidate) { return std::ranges::binary_search(checked, candidate.key); });
    qsizetype batch = 2 * db::closestKept;
    for (auto begin = all.begin(); begin != all.end();) {
        const auto end = begin + std::min<qsizetype>(batch, all.end() - begin);
        if (end != all.end()) // the batch becomes the candidates with the lowest bounds, and *end the next lowest
            std::nth_element(begin, end, all.end(), byBound);
        check(connection, guard, query, {begin, end}, found);
        begin = end;
        if (begin != all.end() && found.size() == db::closestKept && found.last().distance < begin->bound)
            break;
        batch = std::min<qsizetype>(2 * batch, keysPerQuery);
    }
    return found;
}

void ColourIndex::check(db::Connection& connection, const db::Guard* guard, const db::SimilarImageQuery& query,
                        std::span<const Candidate> candidates, QList<db::Closeness>& found) const
{
    if (candidates.empty())
        return;
    // As the engine orders them: a distance that is not a number after every other.
    const auto closer = [](const db::Closeness& a, const db::Closeness& b) {
        return std::pair(std::isnan(a.distance), a.distance) < std::pair(std::isnan(b.distance), b.distance)
               || ((a.distance == b.distance || (std::isnan(a.distance) && std::isnan(b.distance)))
                   && a.docId < b.docId);
    };
    // The distances of all candidates, from their rows as the engine has them.
    QList<qint64> keys;
    for (const Candidate& candidate : candidates)
        keys.append(candidate.key);
    std::ranges::sort(keys);
    std::array<std::vector<db::Closeness>, mostParts> parts;
    readInParts(connection.driver(), keys, keysPerCheckedPart,
                [&](int part, qint64 key, const QList<HistogramRow>& histogram) {
                    if (histogram.size() == histogramSize)
                        parts[part].push_back({key, db::distanceOf(histogram, query.sample)});
                });
    std::vector<db::Closeness> measured;
    for (const std::vector<db::Closeness>& part : parts)
        measured.insert(measured.end(), part.begin(), part.end());
    std::ranges::sort(measured, closer);

    // Then, closest first, those whose records the user sees, by the guard's own rule in SQL, batch after batch until
    // no record left can be among the closest.
    for (auto next = measured.begin(); next != measured.end();) {
        QVariantList batch;
        bool last = false;
        for (; next != measured.end() && batch.size() < db::closestKept; ++next) {
            last = found.size() == db::closestKept && !closer(*next, found.last());
            if (last)
                break;
            batch.append(next->docId);
        }
        if (batch.isEmpty())
            return;
        QSet<qint64> seen;
        const Sql records("select ID from Doc where ID in (?)", QVariant(batch));
        for (const Row& row : connection.select(records, db::Connection::allRows, guard).rows)
            seen.insert(row[0].toLongLong());
        for (auto record = next - batch.size(); record != next; ++record) {
            if (seen.contains(record->docId))
                found.append(*record);
        }
        std::ranges::sort(found, closer);
        if (found.size() > db::closestKept)
            found.resize(db::closestKept);
        if (last)
            return;
    }
}

ColourIndex::Bounds ColourIndex::lowestBounds(const db::SimilarImageQuery& query, qsizetype most, double within) const
{
    Bounds bounds;
    const db::ComparedRecords& records = query.records;
    std::vector<Candidate> unusual;
    if (records.isRange) {
        const auto first = std::ranges::lower_bound(keys_, records.first);
        const auto end = std::upper_bound(first, keys_.end(), records.last);
        bounds = lowestBounds(first - keys_.begin(), end - keys_.begin(), query.sample, most, within);
        for (auto record = unusual_.lower_bound(records.first);
             record != unusual_.end() && record->first <= records.last; ++record)
            unusual.push_back({db::distanceOf(record->second, query.sample), record->first});
    } else {
        std::vector<qint64> keys(records.keys.begin(), records.keys.end());
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const qint64 key : keys) {
            if (const auto place = std::ranges::lower_bound(keys_, key); place != keys_.end() && *place == key) {
                const Bounds one =
                    lowestBounds(place - keys_.begin(), place - keys_.begin() + 1, query.sample, 1, within);
                bounds.best.insert(bounds.best.end(), one.best.begin(), one.best.end());
                bounds.rest = std::min(bounds.rest, one.rest);
            } else if (const auto record = unusual_.find(key); record != unusual_.end()) {
                unusual.push_back({db::distanceOf(record->second, query.sample), key});
            }
        }
    }
    // The lowest of both; the bounds left out are at least the rest. A share that is not a number, which PostgreSQL
    // may hold, gives a distance that comes after every other.
    for (Candidate& candidate : unusual) {
        if (std::isnan(candidate.bound))
            candidate.bound = infinity;
        if (candidate.bound <= within)
            bounds.best.push_back(candidate);
        else
            bounds.rest = std::min(bounds.rest, candidate.bound);
    }
    if (qsizetype(bounds.best.size()) > most) {
        std::nth_element(bounds.best.begin(), bounds.best.begin() + most, bounds.best.end(), byBound);
        bounds.rest = std::min(bounds.rest, bounds.best[most].bound);
        bounds.best.resize(most);
    }
    return bounds;
}

ColourIndex::Bounds ColourIndex::lowestBounds(qsizetype first, qsizetype end, const db::ColourShares& sample,
                                              qsizetype most, double within) const
{
    const double margin = marginOf(sample);
    std::array<float, histogramSize> floats{};
    for (int index = 0; index < histogramSize; ++index)
        floats[index] = float(sample[index]);

    const int threads = threadCount(end - first);
    std::vector<Bounds> parts(threads);
    onThreads(threads, [&](int part) {
        const qsizetype from = first + (end - first) * part / threads;
        const qsizetype to = first + (end - first) * (part + 1) / threads;
        // All of them, or a heap of the lowest with the highest of them on top.
        std::vector<Candidate>& kept = parts[part].best;
        double& rest = parts[part].rest;
        const bool keepsAll = most >= to - from;
        kept.reserve(keepsAll ? to - from : most);
        std::array<float, block> sums;
        for (qsizetype start = from; start < to; start += block) {
            const qsizetype count = std::min(block, to - start);
            std::fill_n(sums.begin(), count, 0.0F);
            for (int index = 0; index < histogramSize; ++index)
                addDifferences(shares_[index].data() + start, floats[index], sums.data(), count);
            for (qsizetype i = 0; i < count; ++i) {
                if (!std::isfinite(shares_[0][start + i])) // it has lost its histogram
                    continue;
                // A sample beyond the floats' range, whose sums may overflow, has an infinite margin: no bound at all.
                const double bound = std::isfinite(margin) ? double(sums[i]) - margin : -infinity;
                const Candidate candidate{bound, keys_[start + i]};
                if (candidate.bound > within)
                    rest = std::min(rest, candidate.bound);
                else if (keepsAll || qsizetype(kept.size()) < most) {
                    kept.push_back(candidate);
                    if (!keepsAll)
                        std::ranges::push_heap(kept, byBound);
                } else if (candidate.bound < kept.front().bound) {
                    rest = std::min(rest, kept.front().bound);
                    std::ranges::pop_heap(kept, byBound);
                    kept.back() = candidate;
                    std::ranges::push_heap(kept, byBound);
                } else {
                    rest = std::min(rest, candidate.bound);
                }
            }
        }
    });

    Bounds bounds;
    for (const Bounds& part : parts) {
        bounds.best.insert(bounds.best.end(), part.best.begin(), part.best.end());
        bounds.rest = std::min(bounds.rest, part.rest);
    }
    return bounds;
}

void ColourIndex::followChanges(db::Driver& driver)
{
    const auto refreshing = lockAside(refreshing_); // searches go on meanwhile, on what the index held
    if (!loaded_)
        return loadAll();
    // In one statement, but each a query of its own, as SQLite finds one from the key alone but scans the table for
    // the least and the greatest at once.
    const Row last = driver
                         .rows(Sql("select (select Stamp from ColourChange where Seq=?),(select min(Seq) from "
                                   "ColourChange),(select max(Seq) from ColourChange),(select Stamp from ColourChange "
                                   "where Seq=(select max(Seq) from ColourChange))",
                                   position_))
                         .value(0);
    if (last.value(0).isNull() || last[0].toLongLong() != stamp_)
        return loadAll(); // the database was restored from an older copy, or the log was trimmed past it
    const qint64 oldest = last[1].toLongLong();
    const qint64 newest = last[2].toLongLong();
    if (newest - position_ > std::max<qint64>(200'000, qint64(keys_.size()) / 2))
        return loadAll();

    if (newest > position_) {
        // Each record once, as a registration logs it for every row that it writes.
        QList<qint64> keys;
        driver.run(Sql("select DocID from ColourChange where Seq>? and Seq<=? group by DocID order by DocID", position_,
                       newest),
                   [&](const Row& row) { keys.append(row[0].toLongLong()); });
        Loaded loaded = reload(driver, keys);
        const std::unique_lock lock(mutex_);
        take(std::move(loaded), keys);
        position_ = newest;
        stamp_ = last[3].toLongLong();
    }

    if (log_ && newest - oldest > 2 * leastChangesKept)
        log_->wake();
}

void ColourIndex::loadAll()
{
    // The position first: what changes while the rows are read is read again at the next search.
    const auto [last, span] = [&] {
        const std::unique_ptr<db::Driver> driver = archive_->openDriver();
        return std::pair{
            driver->rows("select Seq,Stamp from ColourChange order by Seq desc limit 1").value(0),
            Row{driver->value("select min(DocID) from ImgHis"), driver->value("select max(DocID) from ImgHis")}};
    }();

    std::vector<Loaded> parts;
    if (!span.value(0).isNull()) {
        const qint64 first = span[0].toLongLong();
        const qint64 count = span[1].toLongLong() - first + 1;
        // On connections of the archive's pool, leaving some for the links meanwhile.
        const int threads = std::min(threadCount(count, 32), std::max(1, archive_->settings().connections * 3 / 4));
        const bool packed = archive_->settings().engine == db::Engine::PostgreSQL;
        parts.resize(threads);
        onThreads(threads, [&](int part) {
            const std::unique_ptr<db::Driver> driver = archive_->openDriver();
            const qint64 from = first + count * part / threads;
            const qint64 to = first + count * (part + 1) / threads - 1;
            // At most a record for each key, so that the parts grow by no copies that memory keeps afterwards.
            const qsizetype most = qsizetype(std::min<qint64>(to - from + 1, 1 << 21));
            parts[part].keys.reserve(most);
            parts[part].shares.reserve(most * histogramSize);
            if (packed)
                readPackedRange(*driver, from, to, parts[part]);
            else
                readRange(*driver, from, to, parts[part]);
        });
    }

    std::vector<qint64> keys;
    std::array<std::vector<float>, histogramSize> shares;
    std::map<qint64, QList<HistogramRow>> unusual;
    qsizetype total = 0;
    for (const Loaded& part : parts)
        total += qsizetype(part.keys.size());
    // With room for the records that registrations add, which pages of memory hold only once they are written.
    keys.reserve(total + total / 16);
    for (std::vector<float>& column : shares)
        column.reserve(keys.capacity());
    for (Loaded& part : parts) {
        keys.insert(keys.end(), part.keys.begin(), part.keys.end());
        for (qsizetype record = 0; record < qsizetype(part.keys.size()); ++record) {
            for (int index = 0; index < histogramSize; ++index)
                shares[index].push_back(part.shares[record * histogramSize + index]);
        }
        unusual.merge(part.unusual);
        part = {};
    }
    parts.clear();
    {
        const std::unique_lock lock(mutex_);
        keys_ = std::move(keys);
        shares_ = std::move(shares);
        unusual_ = std::move(unusual);
        dropped_ = 0;
    }
    position_ = last.value(0).toLongLong();
    stamp_ = last.value(1).toLongLong();
    loaded_ = true;
    malloc_trim(0); // what the reading took goes back to the system

    qint64 held = qint64(keys_.capacity() * sizeof(qint64));
    for (const std::vector<float>& column : shares_)
        held += qint64(column.capacity() * sizeof(float));
    logLine(QString("已读入颜色索引：%1 条记录，%2 MB。").arg(keys_.size() + unusual_.size()).arg(held >> 20));
}

int ColourIndex::readInParts(db::Driver& driver, const QList<qint64>& keys, qsizetype keysPerPart,
                             const std::function<void(int, qint64, const QList<HistogramRow>&)>& take) const
{
    // In parts beside each other, the others on connections of the pool, as PostgreSQL takes its time to find and
    // gather the rows of each record.
    const db::Engine engine = archive_->settings().engine;
    const int count =
        engine == db::Engine::PostgreSQL ? int(std::clamp<qsizetype>(keys.size() / keysPerPart, 1, mostParts)) : 1;
    onThreads(count, [&](int part) {
        const std::unique_ptr<db::Driver> own = part == 0 ? nullptr : archive_->openDriver();
        const qsizetype from = keys.size() * part / count;
        const qsizetype to = keys.size() * (part + 1) / count;
        readHistograms(own ? *own : driver, engine, keys.mid(from, to - from),
                       [&](qint64 key, const QList<HistogramRow>& rows) { take(part, key, rows); });
    });
    return count;
}

ColourIndex::Loaded ColourIndex::reload(db::Driver& driver, const QList<qint64>& keys)
{
    std::vector<Loaded> parts(mostParts);
    const int count =
        readInParts(driver, keys, keysPerReloadPart,
                    [&](int part, qint64 key, const QList<HistogramRow>& rows) { parts[part].add(key, rows); });
    Loaded loaded;
    // The parts follow each other in the order of the keys.
    for (Loaded& part : std::span(parts).first(count)) {
        loaded.keys.insert(loaded.keys.end(), part.keys.begin(), part.keys.end());
        loaded.shares.insert(loaded.shares.end(), part.shares.begin(), part.shares.end());
        loaded.unusual.merge(part.unusual);
    }
    return loaded;
}

void ColourIndex::take(Loaded&& loaded, const QList<qint64>& replaced)
{
    for (const qint64 key : replaced) {
        unusual_.erase(key);
        if (const auto place = std::ranges::lower_bound(keys_, key); place != keys_.end() && *place == key) {
            float& first = shares_[0][place - keys_.begin()];
            if (std::isfinite(first)) {
                first = float(infinity);
                ++dropped_;
            }
        }
    }
    unusual_.merge(loaded.unusual);

    std::vector<qsizetype> added; // of loaded records that the index has no place for
    for (qsizetype record = 0; record < qsizetype(loaded.keys.size()); ++record) {
        const qint64 key = loaded.keys[record];
        const auto place = std::ranges::lower_bound(keys_, key);
        if (place == keys_.end() || *place != key) {
            added.push_back(record);
            continue;
        }
        for (int index = 0; index < histogramSize; ++index)
            shares_[index][place - keys_.begin()] = loaded.shares[record * histogramSize + index];
        --dropped_;
    }

    if (!added.empty() && !keys_.empty() && loaded.keys[added.front()] < keys_.back()) {
        // Rare, as new keys are larger than the others: merge the two.
        std::vector<qint64> keys;
        std::array<std::vector<float>, histogramSize> shares;
        keys.reserve(keys_.size() + added.size());
        for (std::vector<float>& column : shares)
            column.reserve(keys.capacity());
        qsizetype old = 0;
        auto next = added.begin();
        while (old < qsizetype(keys_.size()) || next != added.end()) {
            if (next == added.end() || (old < qsizetype(keys_.size()) && keys_[old] < loaded.keys[*next])) {
                keys.push_back(keys_[old]);
                for (int index = 0; index < histogramSize; ++index)
                    shares[index].push_back(shares_[index][old]);
                ++old;
            } else {
                keys.push_back(loaded.keys[*next]);
                for (int index = 0; index < histogramSize; ++index)
                    shares[index].push_back(loaded.shares[*next * histogramSize + index]);
                ++next;
            }
        }
        keys_ = std::move(keys);
        shares_ = std::move(shares);
    } else if (!added.empty()) {
        const qsizetype needed = qsizetype(keys_.size() + added.size());
        if (qsizetype(keys_.capacity()) < needed) { // grows by a sixteenth, not by half
            keys_.reserve(needed + needed / 16);
            for (std::vector<float>& column : shares_)
                column.reserve(keys_.capacity());
        }
        for (const qsizetype record : added) {
            keys_.push_back(loaded.keys[record]);
            for (int index = 0; index < histogramSize; ++index)
                shares_[index].push_back(loaded.shares[record * histogramSize + index]);
        }
    }
    if (dropped_ > qsizetype(keys_.size()) / 8 + 4096)
        compact();
}

void ColourIndex::compact()
{
    qsizetype kept = 0;
    for (qsizetype record = 0; record < qsizetype(keys_.size()); ++record) {
        if (!std::isfinite(shares_[0][record]))
            continue;
        keys_[kept] = keys_[record];
        for (std::vector<float>& column : shares_)
            column[kept] = column[record];
        ++kept;
    }
    keys_.resize(kept);
    keys_.shrink_to_fit();
    for (std::vector<float>& column : shares_) {
        column.resize(kept);
        column.shrink_to_fit();
    }
    dropped_ = 0;
}

namespace {

void readRange(db::Driver& driver, qint64 first, qint64 last, ColourIndex::Loaded& into)
{
    for (qint64 from = first; from <= last;) {
        RecordRows rows([&](qint64 key, const QList<HistogramRow>& histogram) { into.add(key, histogram); });
        qint64 read = 0;
        driver.run(Sql("select DocID,Ord,His from ImgHis where DocID>=? and DocID<=? order by DocID,Ord limit ?", from,
                       last, rowsPerPiece),
                   [&](const Row& row) {
                       rows.add(row);
                       ++read;
                   });
        if (read < rowsPerPiece) {
            rows.finish();
            return;
        }
        // The last record may have more rows in the next piece; one that fills a whole piece has no histogram.
        rows.drop();
        from = rows.records() == 1 ? rows.key() + 1 : rows.key();
    }
}

/// On PostgreSQL, which hands one row for each record of those that `where` names, in the order of their keys, with
/// its rows packed as they are stored: each the index and the share, big-endian. It sorts them by nothing, as the
/// index of each share says where it goes. The number of records read, and the last key.
std::pair<qint64, qint64> readPacked(db::Driver& driver, const QString& where, const QVariantList& values,
                                     const Histograms& take)
{
    constexpr qsizetype rowBytes = 16;
    const QString query =
        "select DocID,string_agg(int8send(Ord)||float8send(His),''::bytea) from ImgHis where " + where;
    qint64 read = 0;
    qint64 last = 0;
    QList<HistogramRow> rows;
    driver.run(Sql::withValues(query, values), [&](const Row& row) {
        last = row[0].toLongLong();
        ++read;
        const QByteArray bytes = row[1].toByteArray();
        if (bytes.size() % rowBytes != 0)
            throw Error("颜色索引读到的直方图不正确。");
        const auto bigEndian = [&](qsizetype at, int size) {
            quint64 bits = 0;
            for (int byte = 0; byte < size; ++byte)
                bits = bits << 8 | quint8(bytes[at + byte]);
            return bits;
        };
        rows.clear();
        for (qsizetype at = 0; at < bytes.size(); at += rowBytes)
            rows.append({qint64(bigEndian(at, 8)), std::bit_cast<double>(bigEndian(at + 8, 8))});
        std::ranges::stable_sort(rows, {}, &HistogramRow::ord);
        take(last, rows);
    });
    return {read, last};
}

void readHistograms(db::Driver& driver, db::Engine engine, const QList<qint64>& keys, const Histograms& take)
{
    if (engine == db::Engine::PostgreSQL) {
        for (qsizetype from = 0; from < keys.size(); from += packedPerQuery) {
            const QList<qint64> some = keys.mid(from, packedPerQuery);
            readPacked(driver, QString(driver.spelling().isIn).arg("DocID") + " group by DocID order by DocID",
                       {QVariant(QVariantList(some.begin(), some.end()))}, take);
        }
        return;
    }
    RecordRows rows(take);
    for (qsizetype from = 0; from < keys.size(); from += keysPerQuery) {
        const QList<qint64> some = keys.mid(from, keysPerQuery);
        driver.run(rowsOfKeys(driver, QVariantList(some.begin(), some.end())), [&](const Row& row) { rows.add(row); });
        rows.finish();
    }
}

void readPackedRange(db::Driver& driver, qint64 first, qint64 last, ColourIndex::Loaded& into)
{
    for (qint64 from = first; from <= last;) {
        const auto [read, lastRead] = readPacked(
            driver, "DocID>=? and DocID<=? group by DocID order by DocID limit ?", {from, last, packedPerQuery},
            [&](qint64 key, const QList<HistogramRow>& rows) { into.add(key, rows); });
        if (read < packedPerQuery)
            break;
        from = lastRead + 1;
    }
}

} // namespace

} // namespace orvane::server
