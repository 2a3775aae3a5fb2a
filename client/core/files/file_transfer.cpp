#include "client/core/files/file_transfer.h"

#include "client/core/common/globals.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/files/retries.h"
#include "platform/base/files.h"
#include "platform/base/ini_file.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QSaveFile>

namespace orvane::client {
namespace {

constexpr qint64 uploadChunk = 32000;
const QString interrupted = "用户中断";

/// Uploads that could not be withdrawn for want of a link.
QStringList abandonedUploads;

/// Shows a transfer in kilobytes. Painting takes longer than a chunk, so it is done only now and then.
class TransferGauge {
public:
    explicit TransferGauge(QProgressBar* gauge)
        : gauge_(gauge)
    {
        painted_.start();
    }

    void show(qint64 done, qint64 size)
    {
        constexpr int millisecondsBetweenPaints = 40;
        if (!gauge_ || (done < size && !painted_.hasExpired(millisecondsBetweenPaints)))
            return;
        gauge_->setMaximum(int(std::max<qint64>(size / 1024, 1))); // 0 would make it a busy indicator
        gauge_->setValue(int(done / 1024));
        painted_.restart();
    }

private:
    QProgressBar* gauge_;
    QElapsedTimer painted_;
};

/// The notice, with the reason where the server gave one.
Error withReason(const QString& notice, const Error& failure)
{
    return Error(dynamic_cast<const rpc::LinkError*>(&failure) ? notice : notice + "：" + messageOf(failure));
}

struct UploadManner {
    int tries;
    QString failureNotice;
};

void sendChunk(const QString& name, const QByteArray& chunk, qint64 end, const UploadManner& manner)
{
    bool repeated = false;
    const auto attempt = [&] {
        // When only the answer was lost, the chunk must not be appended again.
        if (!std::exchange(repeated, true) || !dm().AppServer().ChkSaveFilePos(name, end))
            dm().AppServer().SaveToFile(name, chunk);
    };
    try {
        withRetries(attempt, manner.tries);
    } catch (const Error& failure) {
        throw keepGoing() ? withReason(manner.failureNotice, failure) : Error(interrupted);
    }
}

void checkArrival(const StoredFile& file, const UploadManner& manner)
{
    try {
        const auto isWhole = [&] { return dm().AppServer().ChkSaveFilePos(file.name, file.size); };
        if (!withRetries(isWhole, manner.tries))
            throw Error("服务器上的文件长度不符");
    } catch (const Error& failure) {
        throw withReason(manner.failureNotice, failure);
    }
}

StoredFile upload(QIODevice& source, const QString& extension, QProgressBar* gauge, const UploadManner& manner)
{
    const StoredFile file{GetNewServerFileName() + extension, source.size()};
    for (const QString& abandoned : std::exchange(abandonedUploads, {}))
        withdrawUpload(abandoned);

    auto withdrawal = qScopeGuard([&] { withdrawUpload(file.name); });
    TransferGauge progress(gauge);
    qint64 position = 0;
    do {
        if (position > 0 && !keepGoing())
            throw Error(interrupted);
        const qint64 length = std::min(uploadChunk, file.size - position);
        const QByteArray chunk = source.read(length);
        if (chunk.size() != length)
            throw Error("读取源文件失败");
        position += length;
        sendChunk(file.name, chunk, position, manner);
        progress.show(position, file.size);
    } while (position < file.size);
    if (source.size() != file.size)
        throw Error("源文件在上传期间被改动");
    checkArrival(file, manner);
    withdrawal.dismiss();
    return file;
}

void ClearUpLoadFlag()
{
    IniFile().eraseSection("HasUpLoadBS");
}

FileChunk fetchChunk(const QString& name, qint64 position)
{
    const QString notice = name + " 读取源数据失败";
    std::optional<FileChunk> chunk;
    try {
        chunk = withRetries([&] { return dm().AppServer().DownLoadFile(name, position); });
    } catch (const Error& failure) {
        throw keepGoing() ? withReason(notice, failure) : Error(name + ' ' + interrupted);
    }
    if (!chunk || (chunk->Content.isEmpty() && position < chunk->FileLeng))
        throw Error(notice);
    return *chunk;
}

} // namespace

QString GetMonthFolder()
{
    return QDate::currentDate().toString(u"yyyyMM") + '\\';
}

QString GetNewServerFileName(const QString& kind)
{
    QString bareName;
    try {
        bareName = dm().AppServer().GetFileName(kind);
    } catch (const Error& failure) {
        throw withReason(MsgStrs2::noFileName, failure);
    }
    if (bareName.isEmpty())
        throw Error(MsgStrs2::noFileName);
    return GetMonthFolder() + bareName;
}

StoredFile SendFileToServer(const QString& localFile, QProgressBar* gauge)
{
    QFile source(localFile);
    if (!QFileInfo(localFile).isFile() || !source.open(QIODevice::ReadOnly))
        throw Error("打开源文件失败");
    const StoredFile file = upload(source, extensionOf(localFile), gauge, {10, "文件上传失败,可能网络中断"});
    ClearUpLoadFlag();
    return file;
}

StoredFile sendImageBytes(const QByteArray& bytes, const QString& extension)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    return upload(source, extension, nullptr, {1, "图像上传失败,可能网络中断"});
}

void withdrawUpload(const QString& storedName)
{
    try {
        dm().AppServer().DeleFile(storedName);
    } catch (const rpc::LinkError&) {
        abandonedUploads << storedName;
    } catch (const Error& failure) {
        qWarning() << storedName << "stays in the store:" << messageOf(failure);
    }
}

qint64 SaveServerFileAs(const QString& storedName, const QString& localFile, QProgressBar* gauge)
{
    QSaveFile target(localFile);
    const auto create = [&] {
        if (!target.open(QIODevice::WriteOnly))
            throw Error(localFile + " 打开写文件失败");
    };
    withRetries(create, 30);

    const Error writeFailure(localFile + " 写入文件失败");
    TransferGauge progress(gauge);
    qint64 size = 0;
    qint64 position = 0;
    do {
        if (position > 0 && !keepGoing())
            throw Error(storedName + ' ' + interrupted);
        const FileChunk chunk = fetchChunk(storedName, position);
        if (position > 0 && chunk.FileLeng != size)
            throw Error(storedName + " 读取源数据失败：文件在下载期间被改动");
        if (target.write(chunk.Content) != chunk.Content.size())
            throw writeFailure;
        size = chunk.FileLeng;
        position += chunk.Content.size();
        progress.show(position, size);
    } while (position < size);
    if (!target.flush() || !target.commit())
        throw writeFailure;
    return size;
}

} // namespace orvane::client
