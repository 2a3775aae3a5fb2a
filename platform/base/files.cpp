#include "platform/base/files.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace orvane {

QString ensureFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error("无法建立目录 " + path);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFile::NoError)
        throw Error(QString("无法读取文件 %1：%2").arg(path, file.errorString()));
    return bytes;
}

void replaceFile(const QString& path, QByteArrayView bytes, Readers readers)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
                         && (readers == Readers::Anyone || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
                         && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush() && file.commit();
    if (!written)
        throw Error(QString("无法写入文件 %1：%2").arg(path, file.errorString()));
}

QStringList readTextLines(const QString& path)
{
    return textLines(readFile(path));
}

QStringList textLines(const QByteArray& gb18030)
{
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    QStringList lines = fromGb18030(gb18030).split(lineEnd);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeTextLines(const QString& path, const QStringList& lines)
{
    replaceFile(path, toGb18030(lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n"));
}

QString safeFileName(const QString& text)
{
    // A leading point would hide the file, or with a second one name the parent folder.
    static const QRegularExpression unsafe(R"([\x00-\x1f\x7f/\\:*?"<>|]|^\.)");
    constexpr qsizetype longest = 120; // leaves room for a suffix within the 255 bytes of a name
    const QString name = leftBytes(text, longest).replace(unsafe, "-");
    return name.isEmpty() ? "-" : name;
}

QString extensionOf(const QString& fileName)
{
    const qsizetype point = fileName.lastIndexOf('.');
    const qsizetype separator = std::max(fileName.lastIndexOf('/'), fileName.lastIndexOf('\\'));
    return point > separator ? fileName.sliced(point) : QString();
}

} // namespace orvane
