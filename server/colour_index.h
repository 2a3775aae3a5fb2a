// The colour histograms of every record, held in memory, from which the server ranks a similar-image search.
#pragma once

#include "database/similar_images.h"

#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <thread>
#include <vector>

namespace orvane::db {
class Archive;
class Driver;
class Guard;
} // namespace orvane::db

namespace orvane::server {

/// Keeps the log of colour changes (`ColourChange`) of an archive short, whether or not the server searches: when the
/// archive is opened, every few minutes and when a search finds the log long, it deletes the changes that lie more
/// than a bound behind the last, in small steps, so that no writer waits long. A colour index whose last change read
/// is trimmed away reads itself anew.
class ColourLog {
public:
    explicit ColourLog(std::shared_ptr<const db::Archive> archive);
    ~ColourLog();
    Q_DISABLE_COPY_MOVE(ColourLog)

    /// Looks at the log now, beside the caller.
    void wake();

private:
    void keep(const std::stop_token& stop);
    void trim(const std::stop_token& stop);

    const std::shared_ptr<const db::Archive> archive_;
    std::mutex mutex_;
    std::condition_variable_any woken_;
    bool awake_ = true;
    std::jthread keeper_; ///< last, so that it stops before the rest goes
};

/// One for each archive, which all links share. It is read at the first search, not before, and follows the log of
/// changes that the engine's triggers keep (`ColourChange`): each search first reads what changed since the last, and
/// reloads those records alone. A log that no longer holds the change read last, or holds another in its place, belongs
/// to a database that was restored or trimmed meanwhile, and the index is read anew.
///
/// A search compares 14 single floats a record, on several threads, and gives each record a bound below which its
/// distance in doubles cannot lie. It then reads the closest candidates' rows by key through the user's guard, batch
/// after batch, and computes their distance as the engine does, until no record left can come closer. So the result is
/// exactly the engine's: the same distances, the same order (distance, then key), hidden records left out.
class ColourIndex {
public:
    /// Wakes the log, when there is one, as it finds it long.
    ColourIndex(std::shared_ptr<const db::Archive> archive, std::shared_ptr<ColourLog> log);
    ~ColourIndex();
    Q_DISABLE_COPY_MOVE(ColourIndex)

    const db::Archive& archive() const { return *archive_; }

    /// The closest records of the query that the guard lets through, at most `db::closestKept`, closest first.
    QList<db::Closeness> closest(db::Connection& connection, const db::SimilarImageQuery& query,
                                 const db::Guard* guard);

    /// Records as the engine gave them, sorted by key.
    struct Loaded;
    struct Candidate {
        double bound; ///< its distance is at least this
        qint64 key;
    };

private:
    /// Candidates with the lowest bounds, in no order.
    struct Bounds {
        std::vector<Candidate> best;
        double rest = std::numeric_limits<double>::infinity(); ///< the bounds of the others are at least this
    };

    /// Under `refreshing_`; it takes `mutex_` only to change what searches read.
    void followChanges(db::Driver& driver);
    void loadAll();
    Loaded reload(db::Driver& driver, const QList<qint64>& keys);
    /// Reads the records of the keys, sorted, and gives each to `take` with the number of the part that read it: on
    /// several connections at once where there are many. The number of parts.
    int readInParts(db::Driver& driver, const QList<qint64>& keys, qsizetype keysPerPart,
                    const std::function<void(int, qint64, const QList<db::HistogramRow>&)>& take) const;
    void take(Loaded&& loaded, const QList<qint64>& replaced);
    void compact();

    /// The `most` lowest bounds of the query's records, of those that are at most `within`.
    Bounds lowestBounds(const db::SimilarImageQuery& query, qsizetype most,
                        double within = std::numeric_limits<double>::infinity()) const;
    /// Those of the records from `first` to before `end` in the order of `keys_`, on as many threads as help.
    Bounds lowestBounds(qsizetype first, qsizetype end, const db::ColourShares& sample, qsizetype most,
                        double within) const;
    /// Reads the candidates' rows, and keeps in `found` the closest records that the guard lets through.
    void check(db::Connection& connection, const db::Guard* guard, const db::SimilarImageQuery& query,
               std::span<const Candidate> candidates, QList<db::Closeness>& found) const;

    const std::shared_ptr<const db::Archive> archive_;
    const std::shared_ptr<ColourLog> log_;
    std::mutex refreshing_;
    mutable std::shared_mutex mutex_; ///< of what follows, but for the three under `refreshing_`

    bool loaded_ = false; ///< under `refreshing_`, as the next two
    qint64 position_ = 0; ///< of the last change read
    qint64 stamp_ = 0;    ///< of that change

    /// Ascending. A record that lost its histogram keeps its place, with an infinite first share, until `compact`.
    std::vector<qint64> keys_;
    /// For each index of the histogram, the share of every record in the order of `keys_`, as a single float.
    std::array<std::vector<float>, db::histogramSize> shares_;
    qsizetype dropped_ = 0;
    /// The records whose 14 rows are not the indexes 0 to 13 with shares of at most 2, held as the engine has them.
    std::map<qint64, QList<db::HistogramRow>> unusual_;
};

} // namespace orvane::server
