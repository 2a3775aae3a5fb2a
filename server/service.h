// What all connections share: the archive of the present settings, and the logins that are in use.
#pragma once

#include "server/settings.h"

#include <QHash>
#include <QSemaphore>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace orvane::server {

class ColourIndex;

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

/// The stored names that no row may yet name and that one login may use: the files that it uploaded, and those of the
/// rows that it deleted. Every link of the login shares them.
class LoginFiles {
public:
    void add(const QString& token, const QStringList& names);
    bool has(const QString& token, const QString& name) const;
    void forget(const QString& token);

private:
    mutable std::mutex mutex_;
    QHash<QString, QSet<QString>> names_;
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

    LiveLogins logins;
    LoginFiles loginFiles;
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
    std::mutex colourIndexMutex_;
    std::shared_ptr<ColourIndex> colourIndex_;
};

/// Waits for one of the places that the semaphore counts, and keeps it as long as the result lives.
[[nodiscard]] inline QSemaphoreReleaser takeTurn(QSemaphore& places)
{
    places.acquire();
    return QSemaphoreReleaser(places);
}

} // namespace orvane::server
