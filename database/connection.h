// One thread's way into an archive: statements of the dialect, lists in packets, and transactions.
#pragma once

#include "database/archive.h"
#include "platform/dataset/rows.h"
#include "platform/dataset/sql.h"

#include <functional>
#include <memory>
#include <optional>

namespace orvane::db {

class Driver;
class Guard;

/// What a list keeps between its packets: the first column of every row, in the list's order.
struct KeyList {
    Fields fields; ///< of the whole rows
    QList<qint64> keys;
};

/// The table behind the rows of a query, for statements that write such rows back.
struct Origin {
    QString table;
    QStringList columns; ///< for each field of the query its column in that table; empty for one that has none
    QList<int> key;      ///< the fields that tell a row from the others: the table's key, else all that have a column
    QList<int> secrets;  ///< the fields that hold passwords, by which no row can be found
};

/// Made, used and destroyed by one thread. Every call throws an `Error` when it fails. A link to the engine that was
/// lost is made again by the next call outside a transaction.
///
/// A statement is parsed, checked against the schema and written anew for the engine; what the dialect does not know
/// is refused. A login password is hashed on its way in and reads as empty; a mail password is sealed and unsealed.
class Connection {
public:
    static constexpr int allRows = -1;

    /// The archive must outlive the connection.
    explicit Connection(const Archive& archive);
    ~Connection();

    /// The logged-in user: `DocInpt` shows this user's distances. 0 is nobody.
    void actAs(qint64 staffId);
    qint64 actingUser() const { return actingUser_; }

    /// Is told of each row as it comes, before the next one, and may throw to stop the query: so a caller bounds the
    /// memory that rows take while they are read.
    using RowCounter = std::function<void(const Row&)>;

    /// Runs a `select`. Here and below, a statement that came from a client brings the `Guard` of its user.
    RowPacket select(const Sql& query, int count = allRows, const Guard* guard = nullptr,
                     const RowCounter& counter = {});

    /// The first value of the first row; Null when there is no row.
    QVariant value(const Sql& query);

    /// Runs an `insert`, `update` or `delete`, with all that a deletion takes along, and gives the number of its rows.
    qint64 execute(const Sql& sql, const Guard* guard = nullptr);

    /// Runs a `select` for its first column only, which must be a table's integer key. That key breaks ties in the
    /// order.
    KeyList keysOf(const Sql& query, const Guard* guard = nullptr);

    /// The query's rows that have these keys, in the order of the keys, whether or not they still meet its condition.
    /// A row that was deleted meanwhile is left out.
    RowPacket rowsOf(const Sql& query, const QList<qint64>& keys, const Guard* guard = nullptr,
                     const RowCounter& counter = {});

    /// Throws when the rows of the query are not those of one table.
    Origin originOf(const Sql& sql) const;

    /// The engine itself, which checks nothing: for this room's procedures, and for benchmarks.
    Driver& driver() { return *driver_; }

private:
    const Archive& archive_;
    std::unique_ptr<Driver> driver_;
    qint64 actingUser_ = 0;
};

/// What is written while it lives is taken back unless `commit` succeeds. One may stand inside another. A failed
/// statement spoils the innermost one, so let its exception leave that scope.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    explicit Transaction(Driver& driver);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    /// The outermost one also checks the references to the code tables, and throws when one is broken.
    void commit();

private:
    Driver& driver_;
    bool committed_ = false;
};

} // namespace orvane::db
