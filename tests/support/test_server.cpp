#include "tests/support/test_server.h"

#include "database/procedures.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/ini_file.h"

#include <QDirIterator>

#include <csignal>

#include <netinet/in.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace orvane::test {
namespace {

constexpr int longestStart = 60'000;

QString newDatabaseName()
{
    static int made = 0;
    return QString("Served%1").arg(++made);
}

/// The socket is bound but does not listen, which leaves the port to the server and keeps it from everybody else.
quint16 holdFreePort(int holder)
{
    const int yes = 1;
    setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in loopback{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* address = reinterpret_cast<sockaddr*>(&loopback);
    socklen_t size = sizeof loopback;
    if (bind(holder, address, size) != 0 || getsockname(holder, address, &size) != 0)
        throw Error("no free port");
    return ntohs(loopback.sin_port);
}

/// Gives the home the way to the test's database, and the key of its sealed secrets.
void furnish(const QString& home, const db::ArchiveSettings& archive)
{
    const bool embedded = archive.engine == db::Engine::SQLite;
    const QString host = archive.host.isEmpty() ? qEnvironmentVariable("PGHOST", "localhost") : archive.host;
    QSettings ini(home + '/' + IniFileName, QSettings::IniFormat);
    ini.beginGroup("Server");
    ini.setValue("PasswordMode", 0);
    ini.setValue("LoginMode", embedded ? 0 : 1);
    ini.setValue("ServerName", archive.port == 0 ? host : host + ':' + QString::number(archive.port));
    ini.setValue("DataBase", embedded ? "Merrowin" : archive.database);
    ini.setValue("Login", archive.user);
    ini.setValue("Password", archive.password);
    if (embedded)
        QFile::link(archive.database, home + "/Merrowin.db");
    for (const QFileInfo& key : QDir(settingsFolder()).entryInfoList({"*.key"}, QDir::Files))
        QFile::copy(key.filePath(), home + '/' + key.fileName());
}

} // namespace

QProcessEnvironment environmentWithoutDisplay(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(display);
    environment.insert("ORVANE_HOME", home);
    return environment;
}

TestServer::TestServer(db::Engine engine)
    : TestServer(std::make_shared<TestDatabase>(engine, newDatabaseName()), {})
{
}

TestServer::TestServer(TestServer* first)
    : TestServer(first->database_, first->store_)
{
}

TestServer::TestServer(std::shared_ptr<TestDatabase> database, const QString& store)
    : database_(std::move(database))
    , connection_(database_->archive())
    , store_(store.isEmpty() ? ensureFolder(home() + "/Marvessa/Images") : store)
    , portHolder_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    , port_(holdFreePort(portHolder_))
{
    if (store.isEmpty())
        execute(Sql("update SaveFilePath set PathName=?", store_));
    furnish(home(), database_->settings());
    process_.setProcessEnvironment(environmentWithoutDisplay(home()));
    process_.setStandardErrorFile(home() + "/log", QIODevice::Append);
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start();
}

TestServer::~TestServer()
{
    kill();
    close(portHolder_);
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
        std::cerr << "The server's log:\n" << log().right(3000).toStdString();
}

QString TestServer::address() const
{
    return "127.0.0.1:" + QString::number(port_);
}

QString TestServer::log() const
{
    QFile file(home() + "/log");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QString();
}

void TestServer::start()
{
    process_.start(builtProgram("Kelvaro"), {"--port", QString::number(port_)});
    while (!process_.readLine().startsWith("listening=")) {
        if (!process_.canReadLine() && !process_.waitForReadyRead(longestStart))
            throw Error("Kelvaro did not start: " + process_.errorString() + '\n' + log());
    }
}

int TestServer::stop()
{
    process_.terminate();
    if (!process_.waitForFinished() || process_.exitStatus() != QProcess::NormalExit)
        throw Error("Kelvaro did not end cleanly");
    return process_.exitCode();
}

void TestServer::kill()
{
    process_.kill();
    process_.waitForFinished();
}

void TestServer::restart()
{
    kill();
    start();
}

QString TestServer::storedPath(const QString& storedName) const
{
    return store_ + '/' + QString(storedName).replace('\\', '/');
}

QStringList TestServer::storedFiles() const
{
    QStringList names;
    for (QDirIterator files(store_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();)
        names.append(QDir(store_).relativeFilePath(files.next()).replace('/', '\\'));
    names.sort();
    return names;
}

void TestServer::storeFile(const QString& storedName, const QByteArray& content) const
{
    ensureFolder(QFileInfo(storedPath(storedName)).path());
    replaceFile(storedPath(storedName), content);
}

QStringList TestServer::column(const Sql& query)
{
    QStringList texts;
    for (const Row& row : select(query).rows)
        texts.append(displayText(row.first()));
    return texts;
}

qint64 TestServer::count(const QString& table, const Sql& condition)
{
    return value(Sql("select count(*) from " + table) + where(condition)).toLongLong();
}

qint64 TestServer::insert(const QString& table, const QVariantMap& columns)
{
    QVariantMap row = columns;
    if (!row.contains("ID"))
        row["ID"] = db::call(connection_, "GetTlbID", {{"KeyName", table}}).outputs.value(u"ID");
    const QString places = QStringList(row.size(), "?").join(',');
    execute(Sql::withValues(QString("insert into %1(%2) values(%3)").arg(table, row.keys().join(','), places),
                            row.values()));
    return row["ID"].toLongLong();
}

qint64 TestServer::addUser(const TestUser& user)
{
    db::Transaction transaction(connection_);
    QVariantMap rights{{"GroupName", user.loginName + "的权限"}, {"SecretAll", true}, {"ClassCodeAll", true}};
    for (const QString& flag : user.flags)
        rights[flag] = true;
    const qint64 rightId = insert("RightGroup", rights);
    for (const int tag : user.tags)
        execute(Sql("insert into MenuItem(RightID,MenuTag) values(?,?)", rightId, tag));
    const qint64 staffId = insert("Staff", {{"LoginName", user.loginName},
                                            {"Password", user.password},
                                            {"UserName", user.name},
                                            {"UserLevel", user.level},
                                            {"Status", "工作"}});
    execute(Sql("insert into StaffRight(StaffID,RightID) values(?,?)", staffId, rightId));
    transaction.commit();
    return staffId;
}

} // namespace orvane::test
