// What the two engines have in common: a link that runs their own SQL with bound values, and its transactions.
#pragma once

#include "database/archive.h"
#include "platform/base/error.h"
#include "platform/dataset/rows.h"
#include "platform/dataset/sql.h"

#include <chrono>
#include <functional>
#include <memory>

namespace orvane::db {

/// The few phrases that the engines write differently. "%1" is an expression.
struct Spelling {
    const char* like;       ///< it matches the pattern "?", whatever the ASCII case and with no escape character
    const char* holds;      ///< it holds the text "?" as it stands
    const char* isIn;       ///< it is an element of the list "?"
    const char* sortedLast; ///< it is a sort key that must not decide how the rows are found
    /// Whether any of the texts "%1", none of them Null, holds the text "?" as it stands; none where the engine has no
    /// such function.
    const char* holdsAny = nullptr;
};

/// The text of a statement holds a "?" for each value and nowhere else. A list is one value. Numbers and Booleans come
/// back as numbers or Booleans, dates as "yyyy-MM-dd" with or without " HH:mm:ss". Every failure is an `Error`.
class Driver {
public:
    using RowSink = std::function<void(const Row&)>;

    Driver() = default;
    virtual ~Driver() = default;
    Q_DISABLE_COPY_MOVE(Driver)

    /// Hands each row of the result to `sink`, and gives the number of rows that the statement changed.
    virtual qint64 run(const Sql& statement, const RowSink& sink = {}) = 0;

    QList<Row> rows(const Sql& query);

    /// The first column of every row, which must hold integers: the keys of a list, read without a row for each.
    virtual QList<qint64> keys(const Sql& query) = 0;

    /// The first value of the first row; Null when there is no row.
    QVariant value(const Sql& query);

    /// Several statements without values.
    virtual void runScript(const QString& script) = 0;

    /// As `runScript`, for the schema's files, which are written in SQLite's words.
    virtual void runSchemaScript(const QString& script) { runScript(script); }

    virtual bool hasTable(const QString& name) = 0;

    /// What the SQL function acting_user() gives.
    virtual void setActingUser(qint64 staffId) = 0;

    virtual const Spelling& spelling() const = 0;

    /// The longest that a statement may run, or wait for another connection's transaction.
    static constexpr std::chrono::milliseconds timeLimit = std::chrono::seconds(120);

protected:
    enum class Work { None, Sound, Failed };

    /// Begins a transaction as the archive's only writer, so that what it reads stays true until it commits.
    virtual void beginWriting() = 0;

    /// The state of the transaction as the engine sees it.
    virtual Work work() const = 0;

    /// After the outermost transaction has committed or rolled back, or failed to.
    virtual void endedWriting(bool committed) { Q_UNUSED(committed) }

    bool isInsideTransaction() const { return depth_ > 0; }

    /// A value that is no list, as text that both engines read.
    static QByteArray textOf(const QVariant& value);

    static Error failure(const QString& reason);
    /// `constraint` holds the table and the column, as "Staff.LoginName" or "staff_loginname".
    static Error duplicateFailure(const QString& constraint);
    static Error referenceFailure();
    static Error abortedFailure();

private:
    friend class Transaction;

    void begin();
    void commit();
    void rollBack() noexcept;

    int depth_ = 0;
};

/// A link of its own to a database that exists.
std::unique_ptr<Driver> openDriver(const ArchiveSettings& settings);

} // namespace orvane::db
