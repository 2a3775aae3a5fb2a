// The shared engine: a PostgreSQL server, which several application servers may use at once.
#pragma once

#include "database/engine/driver.h"

struct pg_conn;
struct pg_result;

namespace orvane::db {

class PostgresDriver final : public Driver {
public:
    /// Whether the server knows the database. Throws when the server cannot be reached or refuses the login.
    static bool databaseExists(const ArchiveSettings& settings);

    /// Throws unless the login may make databases.
    static void requireRightToCreate(const ArchiveSettings& settings);

    /// Makes an empty database unless it exists.
    static void createDatabase(const ArchiveSettings& settings);

    explicit PostgresDriver(ArchiveSettings settings);

    qint64 run(const Sql& statement, const RowSink& sink = {}) override;
    void runScript(const QString& script) override;
    void runSchemaScript(const QString& script) override;
    bool hasTable(const QString& name) override;
    void setActingUser(qint64 staffId) override;
    const Spelling& spelling() const override;

private:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;

    void beginWriting() override;
    Work work() const override;

    void connect();
    void reconnectIfLost();
    void tellActingUser();
    Result checked(pg_result* outcome) const;
    static QByteArray parameterText(const QVariant& value);

    ArchiveSettings settings_;
    std::unique_ptr<pg_conn, void (*)(pg_conn*)> link_;
    qint64 actingUser_ = 0;
};

} // namespace orvane::db
