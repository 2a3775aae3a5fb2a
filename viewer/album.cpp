#include "viewer/album.h"

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/imaging/codecs/headers.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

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

/// Enough of a file's beginning for the header of every format that declares its image there.
constexpr qint64 headBytes = 16 << 20;
/// What a file may hold beside its pixels: metadata, colour profiles, previews.
constexpr qint64 metadataBytes = 64 << 20;
/// The most that a pixel of a file can take: 16-bit RGBA without compression, four times over for the layers that an
/// image editor keeps beside the merged image.
constexpr qint64 bytesPerPixel = 32;
/// Camera RAW that is not built like a TIFF file may declare its image anywhere; its files stay far below this.
constexpr qint64 maxRawBytes = 256 << 20;

/// How far a file whose head did not declare its image must be read for its header: a TIFF file often puts its first
/// directory after the image, and camera RAW its facts where it likes. Any other format declares its image at once.
qint64 headerEnd(const QByteArray& head, const QString& path)
{
    constexpr qint64 directoryBytes = 4 << 20; // a directory of 65535 entries and the arrays beside it
    switch (imaging::detectFileType(head, path)) {
    case imaging::FileType::Raw: return maxRawBytes;
    case imaging::FileType::Tiff: {
        if (head.size() < 16)
            return 0;
        const auto number = [&](int at, int length) {
            quint64 value = 0;
            for (int index = 0; index < length; ++index) {
                const int byte = head.startsWith("II") ? at + length - 1 - index : at + index;
                value = value << 8 | quint8(head.at(byte));
            }
            return value;
        };
        const bool bigTiff = number(2, 2) == 43;
        return qint64(std::min<quint64>(bigTiff ? number(8, 8) : number(4, 4), maxImageBytes)) + directoryBytes;
    }
    default: return 0;
    }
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

QByteArray AlbumFile::head(qint64 limit)
{
    QByteArray bytes;
    readOn(bytes, limit);
    return bytes;
}

void AlbumFile::readOn(QByteArray& bytes, qint64 length)
{
    length = std::min(length, size());
    if (length <= bytes.size())
        return;
    if (!file_.seek(bytes.size()))
        throw Error(fileError(path_, file_.errorString()));
    bytes += file_.read(length - bytes.size());
    if (file_.error() != QFile::NoError)
        throw Error(fileError(path_, file_.errorString()));
}

void AlbumFile::copyTo(const QString& target)
{
    constexpr qint64 piece = 1 << 20;
    QSaveFile copy(target);
    bool written = copy.open(QIODevice::WriteOnly) && file_.seek(0);
    for (QByteArray bytes; written && !(bytes = file_.read(piece)).isEmpty();)
        written = copy.write(bytes) == bytes.size();
    if (file_.error() != QFile::NoError)
        throw Error(fileError(path_, file_.errorString()));
    if (!written || !copy.commit())
        throw Error(QString("无法写入文件 %1：%2").arg(target, copy.errorString()));
}

Album::Album(const QString& folder)
    : folder_(folder + '/')
    , isLink_(QFileInfo(folder).isSymLink())
{
    if (isLink_)
        return;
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
    QByteArray bytes = file.head(headBytes);
    imaging::ImageInfo declared;
    try {
        declared = imaging::inspectImage(bytes, path);
    } catch (const imaging::UnreadableImage&) {
        if (bytes.size() == file.size() || headerEnd(bytes, path) <= bytes.size())
            throw;
        file.readOn(bytes, headerEnd(bytes, path));
        declared = imaging::inspectImage(bytes, path);
    }
    const qint64 pixels = qint64(declared.size.width()) * declared.size.height();
    if (pixels > maxPixels)
        throw imaging::UnreadableImage(QString("图像有 %1*%2 像素，相册浏览程序只显示 %3 万像素以内的图像。")
                                           .arg(declared.size.width())
                                           .arg(declared.size.height())
                                           .arg(maxPixels / 10'000));
    file.readOn(bytes, std::min(pixels * bytesPerPixel + metadataBytes, maxImageBytes));
    return imaging::decodeImage(bytes, {options.reducedFor, path});
}

} // namespace orvane::viewer
