// What all connections share: the archive of the present settings, and the logins that are in use.
#pragma once

#include "platform/base/turns.h"
#include "platform/rpc/byte_budget.h"
#include "server/settings.h"

#include <QHash>
#include <QSemaphore>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>

namespace orvane::server {

class ColourIndex;
class ColourLog;

/// A login belongs to one link at a time.
class LiveLogins {
public:
    /// Hangs up the link that has the login and waits until it lets go. A client that comes back after a broken link
    /// thus never works beside its own last call.
    void claim(const QString& token, std::function<void()> hangUp);
    void release(const QString& token);

private:
    std::mutex mutex_;
    std::condition_variable released_;
    QHash<QString, std::function<void()>> holders_;
};

/// How a login came to a stored file that no row names.
enum class UnnamedFile {
    Uploaded,    ///< it wrote the file, which no row has named yet: it may go on appending
    Named,       ///< it uploaded the file, and a row of its has come to name it
    Deleted,     ///< it deleted the row that named the file
    ChangedAway, ///< it gave the row that named the file another one
};

/// The stored names that no row may yet name and that one login may use: the files that it uploaded, and those of the
/// rows that it deleted or changed. Every link of the login shares them. Readers share the lock.
///
/// The bytes of uploads that no row names count against their user, over all the user's logins and after a login
/// has ended, for the files stay in the store: until a row names them or they are deleted.
class LoginFiles {
public:
    /// Counts the bytes that the user's login appends to the file at `path`, and throws when the user's uploads that no
    /// row names would exceed the bound.
    void upload(const QString& token, qint64 staffId, const QString& name, const QString& path, qint64 bytes,
                qint64 bound);
    void add(const QString& token, const QStringList& names, UnnamedFile how);
    std::optional<UnnamedFile> find(const QString& token, const QString& name) const;
    /// A row is to name the file: the login's upload is no longer one that it may append to.
    void named(const QString& token, const QString& name);
    /// The file is gone, or a row names it now, whoever uploaded it: it is no longer the login's, and its bytes no
    /// longer count.
    void remove(const QString& token, const QString& name);
    void forget(const QString& token);

private:
    struct Upload {
        qint64 staffId = 0;
        QString path;
        qint64 bytes = 0;
    };
    /// With the lock held.
    void uncount(const QString& key);

    mutable std::shared_mutex mutex_;
    QHash<QString, QHash<QString, UnnamedFile>> logins_; ///< by token, then by `db::storedNameKey`
    QHash<QString, Upload> uploads_;                     ///< by `db::storedNameKey`
    QHash<qint64, qint64> uploadedBytes_;                ///< by user
};

/// The links that have logged in, by user. Some of the most are kept for users of level 0, so that an administrator
/// can always log in and end whatever keeps the others out.
class LinkCounter {
public:
    /// Keeps the place as long as it lives.
    class Place {
    public:
        Place(LinkCounter& counter, qint64 staffId, QString token, std::function<void()> hangUp);
        ~Place();
        Q_DISABLE_COPY_MOVE(Place)

    private:
        friend class LinkCounter;
        LinkCounter& counter_;
        const qint64 staffId_;
        const QString token_;
        const std::function<void()> hangUp_;
    };

    /// Throws when the user may have no further link. `hangUp` ends the link from any thread.
    std::unique_ptr<Place> enter(qint64 staffId, int userLevel, const Limits& limits, const QString& token,
                                 std::function<void()> hangUp);
    /// Ends the user's links, all but those of the login kept.
    void hangUp(qint64 staffId, const QString& keptToken);

private:
    std::mutex mutex_;
    QMultiHash<qint64, Place*> places_;
};

/// Failed logins, by login name and by address, across links and for a while: after a few, each further try of
/// that name or from that address waits for a turn that comes later and later.
class LoginThrottle {
public:
    /// How long the try must wait for its turn; none when the turn lies too far ahead for the try to wait at all.
    std::optional<std::chrono::milliseconds> turnOf(const QString& loginName, const QString& address);
    /// Keeps the memory of the failures for a while longer.
    void failed(const QString& loginName, const QString& address);
    /// Forgets the failures of the name, and takes the try back from the address, which an office shares.
    void succeeded(const QString& loginName, const QString& address);

private:
    struct Record {
        int failures = 0;
        std::chrono::steady_clock::time_point last;
        std::chrono::steady_clock::time_point nextTurn;
    };
    Record& recordOf(const QString& key, std::chrono::steady_clock::time_point now);
    std::chrono::milliseconds reserve(Record& record, int freeFailures, std::chrono::steady_clock::time_point now);

    std::mutex mutex_;
    std::map<QString, Record> records_; ///< whose references stay as others come and go
};

/// Any thread may use it.
class Service {
public:
    /// These are called in the thread that opens the archive.
    struct Observer {
        std::function<void(const QString& text)> showErrorInfo;
        std::function<void(const QString& password)> showFirstAdminPassword;
    };

    explicit Service(Observer observer);

    /// For the database connections that are opened from now on.
    void setServerInfo(const SerInfo& info);

    /// Opened, and created, at first use. After a failure the next use tries again.
    std::shared_ptr<const db::Archive> archive();

    /// The colour index of the archive, which all links share.
    std::shared_ptr<ColourIndex> colourIndex(const std::shared_ptr<const db::Archive>& archive);

    /// Logs why the database could not be reached, shows it in the window, and gives the text for users.
    QString reportConnectionFailure(const std::exception& failure) const;

    /// Set before the first link comes.
    Limits limits;
    LiveLogins logins;
    LoginFiles loginFiles;
    LinkCounter links;
    LoginThrottle loginThrottle;
    std::unique_ptr<rpc::ByteBudget> callMemory = std::make_unique<rpc::ByteBudget>(limits.callMemory);
    /// The calls that are worked out at once, one for each core; the others wait their turn.
    Turns computing;
    std::atomic<int> instances = 0;
    std::atomic<bool> hasServed = false;

    // Bounds on the work that takes much memory.
    QSemaphore passwordChecks{3};
    QSemaphore imageDecodings{4};

private:
    SerInfo serverInfo() const;

    const Observer observer_;
    mutable std::mutex infoMutex_;
    SerInfo serverInfo_;
    std::mutex archiveMutex_;
    SerInfo archiveInfo_;
    std::shared_ptr<const db::Archive> archive_;
    std::shared_ptr<ColourLog> colourLog_; ///< of `archive_`
    std::mutex colourIndexMutex_;
    std::shared_ptr<ColourIndex> colourIndex_;
};

/// Waits for one of the places that the semaphore counts, and keeps it as long as the result lives.
[[nodiscard]] inline QSemaphoreReleaser takeTurn(QSemaphore& places)
{
    if (!places.tryAcquire()) {
        const StepAside aside;
        places.acquire();
    }
    return QSemaphoreReleaser(places);
}

/// Waits without a place at the cores.
inline void pause(std::chrono::milliseconds time)
{
    const StepAside aside;
    std::this_thread::sleep_for(time);
}

} // namespace orvane::server
