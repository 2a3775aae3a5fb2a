// The built `Kelvaro`, running as a process of its own on a fresh archive.
#pragma once

#include "database/connection.h"
#include "tests/support/test_database.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace orvane::test {

/// A user of level 1 with a rights group of their own, which covers every secrecy level and class.
struct TestUser {
    QString loginName = "clerk";
    QString password = "clerk-secret";
    QString name = "办事员";
    int level = 1;
    QList<int> tags = {};   ///< the menu tags that the rights group grants
    QStringList flags = {}; ///< its columns that are true: "bDelete", "bEditImg", "bPrnImg", "bPhotoBook", ...
};

/// For a program that is to keep its settings and data in `home`, and to open no window.
QProcessEnvironment environmentWithoutDisplay(const QString& home);

/// Listens on a free loopback port, keeps its settings and store in a home of its own, and is killed with the object.
/// The user "admin" has the password `adminPassword`. When a test fails, the server's log is printed.
class TestServer {
public:
    explicit TestServer(db::Engine engine = db::Engine::SQLite);
    /// A second server on the database and the store of the first, which must outlive it.
    explicit TestServer(TestServer* first);
    ~TestServer();
    Q_DISABLE_COPY_MOVE(TestServer)

    /// "127.0.0.1:port", for the login's server field. It stays the same when the server starts again.
    QString address() const;
    quint16 port() const { return port_; }
    qint64 processId() const { return process_.processId(); }
    QString home() const { return home_.path(); }
    /// Leaves the home, with the store and the settings, in place when the server goes.
    void keepHome() { home_.setAutoRemove(false); }
    /// What the server has written to standard error so far.
    QString log() const;

    /// Returns once the server accepts connections.
    void start();
    /// Sends SIGTERM and gives the exit code.
    int stop();
    /// Sends SIGKILL.
    void kill();
    void restart();

    /// The save root, which is also a read path.
    QString storeFolder() const { return store_; }
    /// Where a stored name such as "202601\abc.jpg" lies under the save root.
    QString storedPath(const QString& storedName) const;
    /// The stored names of all files under the save root, sorted.
    QStringList storedFiles() const;
    /// Puts a file into the store as an upload would.
    void storeFile(const QString& storedName, const QByteArray& content) const;

    /// The database itself, past the server and its rights.
    db::Connection& database() { return connection_; }
    RowPacket select(const Sql& query) { return connection_.select(query); }
    QVariant value(const Sql& query) { return connection_.value(query); }
    /// The first column of every row, as users see it.
    QStringList column(const Sql& query);
    qint64 count(const QString& table, const Sql& condition = {});
    void execute(const Sql& statement) { connection_.execute(statement); }

    /// Draws a key for the table, inserts the row and gives the key: insert("Doc", {{"Title", "长城"}}).
    qint64 insert(const QString& table, const QVariantMap& columns);
    /// Gives the user's key.
    qint64 addUser(const TestUser& user = {});

private:
    TestServer(std::shared_ptr<TestDatabase> database, const QString& store);

    QTemporaryDir home_;
    std::shared_ptr<TestDatabase> database_;
    db::Connection connection_;
    QString store_;
    QProcess process_;
    int portHolder_ = -1; ///< a socket that keeps the port from others while the server is down
    quint16 port_ = 0;
};

} // namespace orvane::test
