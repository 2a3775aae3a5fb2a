#include "viewer/album.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QDir>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>

namespace orvane::viewer {
namespace {

const QString textExtension = ".txt";

bool isText(const QString& name)
{
    return name.endsWith(textExtension, Qt::CaseInsensitive);
}

QString keyOf(const QString& textName)
{
    return textName.chopped(textExtension.size());
}

/// The value in a line that begins with a caption of two Chinese characters and ": ".
QString withoutCaption(const QString& line)
{
    constexpr qsizetype captionBytes = 6;
    return byteLength(line) < captionBytes ? line : line.sliced(leftBytes(line, captionBytes).size()).trimmed();
}

QString fileError(const QString& path, const QString& reason)
{
    return QString("无法读取文件 %1：%2").arg(path, reason);
}

} // namespace

AlbumFile::AlbumFile(const QString& path)
    : path_(path)
{
    // Not blocking, so that a pipe does not hang the viewer before it is refused.
    const int handle = ::open(QFile::encodeName(path), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int failure = errno;
    struct stat facts {};
    if (handle < 0 || fstat(handle, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        const QString reason = handle < 0 && failure == ELOOP ? "它是链接，相册浏览程序不跟随链接。"
                               : handle < 0                   ? QString::fromLocal8Bit(strerror(failure))
                                                              : "它不是普通文件。";
        if (handle >= 0)
            ::close(handle);
        throw Error(fileError(path, reason));
    }
    if (!file_.open(handle, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
        ::close(handle);
        throw Error(fileError(path, file_.errorString()));
    }
}

QByteArray AlbumFile::bytes()
{
    if (file_.size() == 0)
        return {};
    const uchar* mapped = file_.map(0, file_.size());
    if (!mapped)
        throw Error(fileError(path_, file_.errorString()));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file_.size());
}

QByteArray AlbumFile::head(qint64 limit)
{
    const QByteArray bytes = file_.read(limit);
    if (file_.error() != QFile::NoError)
        throw Error(fileError(path_, file_.errorString()));
    return bytes;
}

Album::Album(const QString& folder)
    : folder_(folder + '/')
{
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isFile() && !entry.isSymLink())
            names_.insert(entry.fileName().toLower(), entry.fileName());
        else if (!entry.isDir() || entry.isSymLink())
            passedOver_ << entry.fileName();
    }
}

QStringList Album::groups() const
{
    QStringList groups;
    for (const QString& name : names_) {
        if (isText(name) && (!name.contains('_') || keyOf(name) == "_"))
            groups << keyOf(name);
    }
    return groups;
}

QStringList Album::photosOf(const QString& group) const
{
    static const QRegularExpression fileNumber(R"(_\d+$)");
    // A text that was stored with a photo is numbered like its images, and has no images of its own.
    const auto isStoredText = [&](const QString& key) {
        const qsizetype number = key.indexOf(fileNumber);
        return number > group.size() && !textFile(key.first(number)).isEmpty() && fullImage(key).isEmpty();
    };

    QStringList photos;
    for (const QString& name : namesBeginning(group + '_')) {
        if (isText(name) && !isStoredText(keyOf(name)))
            photos << keyOf(name);
    }
    return photos;
}

QStringList Album::text(const QString& key) const
{
    const QString path = folder_ + textFile(key);
    const QByteArray bytes = AlbumFile(path).head(maxTextBytes + 1);
    if (bytes.size() > maxTextBytes)
        throw Error(fileError(path, QString("它超过 %1 MB，不是相册的文字。").arg(maxTextBytes >> 20)));
    return textLines(bytes);
}

QString Album::displayImage(const QString& photo) const
{
    return image(photo, 1);
}

QString Album::fullImage(const QString& photo) const
{
    const QString second = image(photo, 2);
    return second.isEmpty() ? displayImage(photo) : second;
}

QString Album::copyName(const QString& photo) const
{
    static const QRegularExpression InvalidFileChars(R"([\\/:*?"<>|\x00-\x1f])");
    const QString source = QFileInfo(fullImage(photo)).fileName();
    const QString title = withoutCaption(text(photo).value(0));
    return title.isEmpty() || title.contains(InvalidFileChars) ? source : title + extensionOf(source);
}

/// Sorted.
QStringList Album::namesBeginning(const QString& start) const
{
    const QString lowerStart = start.toLower();
    QStringList names;
    for (auto entry = names_.lowerBound(lowerStart); entry != names_.end() && entry.key().startsWith(lowerStart);
         ++entry)
        names << *entry;
    return names;
}

QString Album::textFile(const QString& key) const
{
    return names_.value((key + textExtension).toLower());
}

QString Album::image(const QString& photo, int number) const
{
    const QString stem = photo + '_' + QString::number(number);
    for (const QString& name : namesBeginning(stem)) {
        if (!isText(name) && (name.size() == stem.size() || name.lastIndexOf('.') == stem.size()))
            return folder_ + name;
    }
    return {};
}

imaging::Image readAlbumImage(const QString& path, const imaging::ReadOptions& options)
{
    AlbumFile file(path);
    const QByteArray bytes = file.bytes();
    const QSize declared = imaging::inspectImage(bytes, path).size;
    if (qint64(declared.width()) * declared.height() > maxPixels)
        throw imaging::UnreadableImage(QString("图像有 %1*%2 像素，相册浏览程序只显示 %3 万像素以内的图像。")
                                           .arg(declared.width())
                                           .arg(declared.height())
                                           .arg(maxPixels / 10'000));
    imaging::Image image = imaging::decodeImage(bytes, {options.reducedFor, path});
    // Nothing may keep the bytes of the file, which go with it.
    image.exif = QByteArray(image.exif.constData(), image.exif.size());
    image.colourProfile = QByteArray(image.colourProfile.constData(), image.colourProfile.size());
    return image;
}

} // namespace orvane::viewer
