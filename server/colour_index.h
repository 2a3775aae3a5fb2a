// The colour histograms of every record, held in memory, from which the server ranks a similar-image search.
#pragma once

#include "database/similar_images.h"

#include <atomic>
#include <map>
#include <memory>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace orvane::db {
class Archive;
class Driver;
class Guard;
} // namespace orvane::db

namespace orvane::server {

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
    explicit ColourIndex(std::shared_ptr<const db::Archive> archive);
    ~ColourIndex();
    Q_DISABLE_COPY_MOVE(ColourIndex)

    const db::Archive& archive() const { return *archive_; }

    /// The closest records of the query that the guard lets through, at most `db::closestKept`, closest first.
    QList<db::Closeness> closest(db::Connection& connection, const db::SimilarImageQuery& query,
                                 const db::Guard* guard);

    /// Records as the engine gave them, sorted by key.
    struct Loaded;

private:
    struct Candidate {
        double bound; ///< its distance is at least this
        qint64 key;
    };

    void followChanges(db::Driver& driver);
    void loadAll();
    void reload(db::Driver& driver, const QList<qint64>& keys);
    void take(Loaded&& loaded, const QList<qint64>& replaced);
    void compact();
    void trimLog(qint64 oldest, qint64 below);

    std::vector<Candidate> candidates(const db::SimilarImageQuery& query) const;
    void addBounds(qsizetype first, qsizetype end, const db::ColourShares& sample, std::vector<Candidate>& found) const;

    const std::shared_ptr<const db::Archive> archive_;
    mutable std::shared_mutex mutex_;

    bool loaded_ = false;
    qint64 position_ = 0; ///< of the last change read
    qint64 stamp_ = 0;    ///< of that change

    /// Ascending. A record that lost its histogram keeps its place, with an infinite first share, until `compact`.
    std::vector<qint64> keys_;
    /// For each index of the histogram, the share of every record in the order of `keys_`, as a single float.
    std::array<std::vector<float>, db::histogramSize> shares_;
    qsizetype dropped_ = 0;
    /// The records whose 14 rows are not the indexes 0 to 13 with shares of at most 2, held as the engine has them.
    std::map<qint64, QList<db::HistogramRow>> unusual_;

    std::atomic<bool> trimming_ = false;
    std::jthread trimmer_; ///< last, so that it stops before the rest goes
};

} // namespace orvane::server
