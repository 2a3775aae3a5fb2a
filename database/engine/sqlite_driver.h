// The embedded engine: SQLite in a file, with a write-ahead log that is flushed at every commit.
#pragma once

#include "database/engine/driver.h"

#include <QDeadlineTimer>
#include <QHash>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace orvane::db {

class SqliteDriver final : public Driver {
public:
    static constexpr auto inMemory = ":memory:";

    /// A column of a result, and the column of a table that it shows; the latter is empty when it is computed.
    struct ResultColumn {
        QString name;
        QString table;
        QString column;
    };

    /// Makes an empty database, readable by its owner only, unless the file exists.
    static void createDatabase(const QString& file);

    explicit SqliteDriver(const QString& file);

    qint64 run(const Sql& statement, const RowSink& sink = {}) override;
    QList<qint64> keys(const Sql& query) override;
    void runScript(const QString& script) override;
    bool hasTable(const QString& name) override;
    void setActingUser(qint64 staffId) override { actingUser_ = staffId; }
    const Spelling& spelling() const override;

    QList<ResultColumn> describe(const QString& query);

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Prepared = std::unique_ptr<sqlite3_stmt, Finalizer>;
    class Borrowed;

    void beginWriting() override;
    Work work() const override;

    void addFunctions();
    Prepared prepare(const QByteArray& text);
    void bind(sqlite3_stmt* statement, int position, const QVariant& value);
    void refuseIfAborted() const;
    void check(int outcome) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> link_;
    /// The statements that this link has run, ready to run again. Each is reset, and out of the cache while it runs.
    struct TextHash {
        size_t operator()(const QByteArray& text) const { return qHash(text); }
    };
    std::unordered_map<QByteArray, Prepared, TextHash> prepared_;
    qint64 actingUser_ = 0;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
};

} // namespace orvane::db
