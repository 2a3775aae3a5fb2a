#include "server/files/held_file.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/turns.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::server {
namespace {

using namespace std::chrono_literals;

/// Nobody but the server's account and its group reads the photographs, whatever the umask. The group is the
/// folder's, which new folders keep, so that a web server of that group can read what the web folders publish.
constexpr mode_t storedFileMode = 0640;
constexpr mode_t storeFolderMode = 02750;

[[noreturn]] void fail(const QString& deed, const QString& path, const QString& reason)
{
    throw Error(QString("服务器无法%1 %2：%3").arg(deed, path, reason));
}

/// False when the file was deleted or replaced during the wait for its lock.
bool lock(const QFile& file)
{
    // The wait has an end, so that two who wait for each other's files do not do so for ever. Where a file system has
    // no locks, the work goes on without.
    const QDeadlineTimer patience(2min);
    StepAside aside(StepAside::Now::No);
    while (flock(file.handle(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        aside.begin();
        if (patience.hasExpired())
            fail("打开文件", file.fileName(), "文件正被使用。");
        std::this_thread::sleep_for(10ms);
    }
    struct stat held {};
    struct stat named {};
    return fstat(file.handle(), &held) == 0 && stat(QFile::encodeName(file.fileName()), &named) == 0
           && held.st_ino == named.st_ino;
}

/// Read-only media and some folders on shares have nothing to flush, and say so.
bool isFlushed(int descriptor)
{
    return fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace

HeldFile::HeldFile(std::unique_ptr<QFile> file)
    : file_(std::move(file))
{
}

std::optional<HeldFile> HeldFile::hold(const QString& path)
{
    for (;;) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
            && !file->open(QIODevice::ReadOnly)) {
            if (!file->exists())
                return std::nullopt;
            fail("打开文件", path, file->errorString());
        }
        if (lock(*file))
            return HeldFile(std::move(file));
    }
}

HeldFile HeldFile::holdOrCreate(const QString& path)
{
    makeFolderOf(path);
    for (;;) {
        auto file = std::make_unique<QFile>(path);
        const bool isNew = !file->exists();
        if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            fail("建立文件", path, file->errorString());
        if (isNew)
            fchmod(file->handle(), storedFileMode); // a share that keeps its own modes refuses, and that is no failure
        if (lock(*file))
            return HeldFile(std::move(file));
    }
}

void HeldFile::append(const QByteArray& bytes)
{
    const qint64 length = size();
    if (!file_->isWritable())
        fail("写入文件", path(), "文件是只读的。");
    if (file_->seek(length) && file_->write(bytes) == bytes.size())
        return;
    const QString reason = qt_error_string();
    file_->resize(length);
    fail("写入文件", path(), reason);
}

void HeldFile::flush() const
{
    const StepAside aside; // for the disk
    if (!isFlushed(file_->handle()))
        fail("写入文件", path(), qt_error_string());
    flushFolderOf(path());
}

void HeldFile::remove()
{
    if (unlink(QFile::encodeName(path())) != 0)
        fail("删除文件", path(), qt_error_string());
}

void makeFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(folder))
        return;
    makeFolderOf(folder);
    flushFolderOf(makeStoreFolder(folder));
}

QString makeStoreFolder(const QString& folder)
{
    const bool isNew = !QFileInfo::exists(folder);
    ensureFolder(folder);
    if (isNew)
        chmod(QFile::encodeName(folder), storeFolderMode);
    return folder;
}

void flushFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int descriptor = open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = descriptor >= 0 && isFlushed(descriptor);
    const int error = errno;
    if (descriptor >= 0)
        close(descriptor);
    if (!flushed)
        fail("写入目录", folder, qt_error_string(error));
}

} // namespace orvane::server
