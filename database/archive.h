// Opening an archive's database, and creating it at first use.
#pragma once

#include "platform/base/secrets.h"

#include <QString>

#include <memory>

namespace orvane::db {

class Driver;
class PostgresPool;

enum class Engine { SQLite, PostgreSQL };

struct ArchiveSettings {
    Engine engine = Engine::SQLite;
    QString database;  ///< the file for SQLite, the database's name for PostgreSQL; created when it is missing
    QString host = {}; ///< PostgreSQL only, like the next three. What is left empty takes its client's default.
    int port = 0;
    QString user = {};
    QString password = {};
    int connections = 20; ///< the most that the links of one server hold at once; PostgreSQL only
};

/// The save root of a new archive, and of one that names none: "Marvessa/Images" in the data folder.
QString defaultSaveRoot();

/// Throws, with the engine's reason, when an archive could not be opened with these settings. Creates nothing.
void testConnection(const ArchiveSettings& settings);

/// A database that holds the current schema. It never changes, so all threads may make their `Connection` from it.
class Archive {
public:
    /// Gives a new database its schema and first rows. Throws when the database cannot be reached or is newer than
    /// the program.
    explicit Archive(ArchiveSettings settings);

    const ArchiveSettings& settings() const { return settings_; }

    /// The random password of "admin", to be shown once. Empty unless this object created the archive while
    /// `ORVANE_ADMIN_PASSWORD` was not set.
    const QString& firstAdminPassword() const { return firstAdminPassword_; }

    /// Seals the mail passwords. Its key file lies in the settings folder.
    const SecretBox& secrets() const { return secrets_; }

    /// A link for one thread. On PostgreSQL all links share the connections of the archive's pool.
    std::unique_ptr<Driver> openDriver() const;

private:
    ArchiveSettings settings_;
    std::shared_ptr<PostgresPool> pool_;
    SecretBox secrets_;
    QString firstAdminPassword_;
};

} // namespace orvane::db
