#include "database/archive.h"

#include "database/connection.h"
#include "database/engine/postgres_driver.h"
#include "database/engine/sqlite_driver.h"
#include "database/rights_changes.h"
#include "database/schema/catalogue.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QFileInfo>

namespace orvane::db {
namespace {

/// 2: the log of colour changes and the rights change number.
constexpr qint64 schemaVersion = 4;
constexpr auto adminPasswordVariable = "ORVANE_ADMIN_PASSWORD";

/// Sixteen characters of 32 that are not mistaken for each other.
QString randomPassword()
{
    constexpr QStringView characters = u"abcdefghjkmnpqrstuvwxyz23456789+";
    QString password;
    for (const char byte : randomBytes(16))
        password += characters[quint8(byte) % characters.size()];
    return password;
}

/// 0 for a database that has no schema yet. Throws for one that is newer than the program.
qint64 versionOf(Driver& driver)
{
    if (!driver.hasTable("SchemaVersion"))
        return 0;
    const qint64 version = driver.value("select Version from SchemaVersion").toLongLong();
    if (version > schemaVersion)
        throw Error(
            QString("数据库的版本（%1）比本程序支持的版本（%2）新，请升级程序。").arg(version).arg(schemaVersion));
    return version;
}

/// The table and the triggers that log the changes of the colour histograms, in the engine's own words.
void addColourChanges(Driver& driver, Engine engine)
{
    driver.runScript(schemaScript(engine == Engine::SQLite ? "colour_changes_sqlite" : "colour_changes_postgresql"));
    if (engine == Engine::PostgreSQL)
        driver.runScript(schemaScript("colour_truncation_postgresql"));
}

/// The number that every write of users, rights and logins moves, with its triggers.
void addRightsChange(Driver& driver, Engine engine)
{
    driver.runSchemaScript("create table RightsChange (Number integer not null); insert into RightsChange values (0);");
    driver.runScript(rightsChangeTriggers(engine));
}

/// What a database of an earlier version lacks.
void upgrade(Driver& driver, Engine engine, qint64 version)
{
    if (!driver.hasTable("ColourChange"))
        addColourChanges(driver, engine);
    else if (version < 4 && engine == Engine::PostgreSQL)
        driver.runScript(schemaScript("colour_truncation_postgresql"));
    if (!driver.hasTable("RightsChange"))
        addRightsChange(driver, engine);
    else if (version < 3)
        driver.runScript(rightsChangeTriggers(engine, {"SysRec"}));
    driver.run(Sql("update SchemaVersion set Version=?", schemaVersion));
}

void createSchema(Connection& connection, Engine engine, const QString& adminPassword)
{
    Driver& driver = connection.driver();
    if (engine == Engine::PostgreSQL)
        driver.runScript(schemaScript("postgresql"));
    for (const char* script : {"tables", "bookkeeping", "views", "first_rows"})
        driver.runSchemaScript(schemaScript(script));
    addColourChanges(driver, engine);
    driver.runScript(rightsChangeTriggers(engine));
    driver.run(Sql("insert into SchemaVersion values(?)", schemaVersion));

    connection.execute(Sql("insert into Staff(WorkNo,UserName,LoginName,Password,UserLevel)"
                           " values('000001','系统管理员','admin',?,0)",
                           adminPassword));
    const QString root = ensureFolder(defaultSaveRoot()) + '/';
    connection.execute(Sql("insert into SaveFilePath(SrcOrder,PathName,PathType) values(1100,?,11)", root));
    connection.execute(Sql("insert into SaveFilePath(SrcOrder,PathName,PathType) values(1201,?,12)", root));
}

void requireName(const ArchiveSettings& settings)
{
    if (settings.database.isEmpty())
        throw Error("没有设置数据库名。");
}

} // namespace

QString defaultSaveRoot()
{
    return dataFolder() + "/Marvessa/Images";
}

void testConnection(const ArchiveSettings& settings)
{
    requireName(settings);
    const bool exists = settings.engine == Engine::SQLite ? QFileInfo::exists(settings.database)
                                                          : PostgresDriver::databaseExists(settings);
    if (exists)
        versionOf(*openDriver(settings));
    else if (settings.engine == Engine::PostgreSQL)
        PostgresDriver::requireRightToCreate(settings);
    else if (!QFileInfo(QFileInfo(settings.database).absolutePath()).isWritable())
        throw Error(QString("无法创建数据库文件“%1”。").arg(settings.database));
}

Archive::Archive(ArchiveSettings settings)
    : settings_(std::move(settings))
    , secrets_(settingsFolder() + "/mail.key")
{
    requireName(settings_);
    if (settings_.engine == Engine::SQLite) {
        SqliteDriver::createDatabase(settings_.database);
    } else {
        PostgresDriver::createDatabase(settings_);
        pool_ = std::make_shared<PostgresPool>(settings_);
    }

    Connection connection(*this);
    Transaction transaction(connection);
    if (const qint64 version = versionOf(connection.driver()); version > 0) {
        if (version < schemaVersion) {
            upgrade(connection.driver(), settings_.engine, version);
            transaction.commit();
        }
        return;
    }
    const QString chosen = qEnvironmentVariable(adminPasswordVariable);
    if (chosen.isEmpty())
        firstAdminPassword_ = randomPassword();
    createSchema(connection, settings_.engine, chosen.isEmpty() ? firstAdminPassword_ : chosen);
    transaction.commit();
}

std::unique_ptr<Driver> Archive::openDriver() const
{
    if (pool_)
        return std::make_unique<PostgresDriver>(pool_);
    return std::make_unique<SqliteDriver>(settings_.database);
}

} // namespace orvane::db
