#include "tests/support/test_database.h"

#include "database/engine/driver.h"
#include "platform/base/folders.h"

// The hashes that a test program makes itself take the least work that Argon2id allows. At full strength, making and
// checking them would be most of the time of every test. The linker sends the calls here; the real programs are as
// ever.
extern "C" {
int __real_crypto_pwhash_argon2id_str(char* hash, const char* password, unsigned long long length,
                                      unsigned long long passes, size_t memory);

int __wrap_crypto_pwhash_argon2id_str(char* hash, const char* password, unsigned long long length, unsigned long long,
                                      size_t)
{
    return __real_crypto_pwhash_argon2id_str(hash, password, length, 1, 8192);
}
}

namespace orvane::test {
namespace {

db::ArchiveSettings postgresSettings(const QString& database)
{
    if (!qEnvironmentVariableIsSet("PGHOST"))
        throw Error("No PostgreSQL is named in PGHOST: run the tests through scripts/test or pg_virtualenv.");
    return {.engine = db::Engine::PostgreSQL,
            .database = database,
            .host = qEnvironmentVariable("PGHOST"),
            .port = qEnvironmentVariableIntValue("PGPORT"),
            .user = qEnvironmentVariable("PGUSER"),
            .password = qEnvironmentVariable("PGPASSWORD")};
}

db::Archive newArchive(db::Engine engine, const QString& name)
{
    qputenv("ORVANE_ADMIN_PASSWORD", adminPassword.toUtf8());
    if (engine == db::Engine::SQLite)
        return db::Archive({.engine = engine, .database = dataFolder() + '/' + name + ".db"});
    return db::Archive(postgresSettings("orvane_test_" + randomBytes(8).toHex()));
}

} // namespace

TestDatabase::TestDatabase(db::Engine engine, const QString& name)
    : archive_(newArchive(engine, name))
{
}

TestDatabase::~TestDatabase()
{
    if (settings().engine != db::Engine::PostgreSQL)
        return; // the file goes with the test's home
    EXPECT_NO_THROW(db::openDriver(postgresSettings("postgres"))
                        ->runScript("drop database " + settings().database + " with (force)"));
}

std::string engineName(const testing::TestParamInfo<db::Engine>& engine)
{
    return engine.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

} // namespace orvane::test
