// The PostgreSQL connections that the links of one server share: a call takes one for a statement or a transaction,
// and gives it back, so that idle links hold none and the engine's own limit is never reached.
#pragma once

#include "database/archive.h"

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct pg_conn;

namespace orvane::db {

class PostgresPool {
public:
    /// What one connection to the engine has been told so far.
    struct Link {
        Link(pg_conn* connection);
        ~Link();
        Q_DISABLE_COPY_MOVE(Link)

        static constexpr qint64 unknownUser = -1;

        pg_conn* const connection;
        qint64 actingUser = unknownUser;        ///< what acting_user() gives on it
        QHash<QByteArray, QByteArray> prepared; ///< the name of the statement prepared for each text and its types
    };

    /// Opens no connection yet. At most `settings.connections` are open at once.
    explicit PostgresPool(ArchiveSettings settings);
    Q_DISABLE_COPY_MOVE(PostgresPool)

    /// An idle connection, preferably one that already acts as this user, or a new one while fewer than the most are
    /// open. Waits for one to come back, but no longer than `wait`; none when that was in vain. Throws when a
    /// connection cannot be made.
    std::unique_ptr<Link> take(qint64 actingUser, std::chrono::milliseconds wait);
    /// A connection that is broken, or still inside a transaction, is closed instead.
    void giveBack(std::unique_ptr<Link> link) noexcept;

    const ArchiveSettings& settings() const { return settings_; }

    /// The turn of this server's writers, taken before a writer takes its connection: so writers that wait for the
    /// one that writes hold no connection that a reader needs. False when it did not come within `wait`.
    bool takeWritersTurn(std::chrono::milliseconds wait);
    void giveBackWritersTurn() { writing_.unlock(); }

private:
    std::unique_ptr<Link> connect() const;

    const ArchiveSettings settings_;
    const int most_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Link>> idle_;
    int open_ = 0; ///< idle and taken
    std::timed_mutex writing_;
};

} // namespace orvane::db
