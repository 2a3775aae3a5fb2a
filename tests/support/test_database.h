// A fresh archive of either engine, for tests that run on both:
//
//     class Paging : public testing::TestWithParam<db::Engine> { TestDatabase database{GetParam()}; };
//     ON_BOTH_ENGINES(Paging);
#pragma once

#include "database/archive.h"
#include "tests/support/basics.h"

namespace orvane::test {

/// The password of "admin" in every test archive.
inline const QString adminPassword = "admin-secret";

/// A database of its own with the schema and the first rows, dropped with the object. The SQLite one is `name` and
/// ".db" in the data folder. PostgreSQL is the server that the PG* variables name, as under scripts/test.
class TestDatabase {
public:
    explicit TestDatabase(db::Engine engine = db::Engine::SQLite, const QString& name = "Merrowin");
    ~TestDatabase();
    Q_DISABLE_COPY_MOVE(TestDatabase)

    const db::ArchiveSettings& settings() const { return archive_.settings(); }
    const db::Archive& archive() const { return archive_; }

private:
    db::Archive archive_;
};

std::string engineName(const testing::TestParamInfo<db::Engine>& engine);

} // namespace orvane::test

#define ON_BOTH_ENGINES(Suite)                                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(orvane::db::Engine::SQLite, orvane::db::Engine::PostgreSQL),     \
                             orvane::test::engineName)
