// The shared engine: a PostgreSQL server, which several application servers may use at once.
#pragma once

#include "database/engine/driver.h"
#include "database/engine/postgres_pool.h"

struct pg_result;
using Oid = unsigned int;

namespace orvane::db {

class PostgresDriver final : public Driver {
public:
    /// Whether the server knows the database. Throws when the server cannot be reached or refuses the login.
    static bool databaseExists(const ArchiveSettings& settings);

    /// Throws unless the login may make databases.
    static void requireRightToCreate(const ArchiveSettings& settings);

    /// Makes an empty database unless it exists.
    static void createDatabase(const ArchiveSettings& settings);

    /// With a pool of its own. Throws when the engine cannot be reached now.
    explicit PostgresDriver(ArchiveSettings settings);
    /// Takes a connection of the pool for each statement, and for each transaction from its beginning to its end.
    /// Throws when the engine cannot be reached now.
    explicit PostgresDriver(std::shared_ptr<PostgresPool> pool);
    ~PostgresDriver() override;

    qint64 run(const Sql& statement, const RowSink& sink = {}) override;
    QList<qint64> keys(const Sql& query) override;
    void runScript(const QString& script) override;
    void runSchemaScript(const QString& script) override;
    bool hasTable(const QString& name) override;
    void setActingUser(qint64 staffId) override;
    const Spelling& spelling() const override;

private:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;
    class Use;

    void beginWriting() override;
    Work work() const override;
    void endedWriting(bool committed) override;

    /// The connection that this link holds, taken from the pool when it holds none.
    pg_conn* link();
    /// Tells the connection who acts, unless it knows.
    void actOnLink();
    void giveBack() noexcept;
    Result execute(const Sql& statement);
    Result execute(const QByteArray& text, const QList<Oid>& types, const QList<const char*>& values);
    /// Tells the connection who acts and runs the prepared statement in one round trip.
    Result executeActing(const QByteArray& name, const QList<const char*>& values);
    Result checked(pg_result* outcome) const;
    static QByteArray parameterText(const QVariant& value);

    std::shared_ptr<PostgresPool> pool_;
    std::unique_ptr<PostgresPool::Link> link_;
    bool isWriting_ = false; ///< the link is held until the transaction ends
    qint64 actingUser_ = 0;
};

} // namespace orvane::db
