#include "viewer/album.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QDir>
#include <QRegularExpression>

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

} // namespace

Album::Album(const QString& folder)
    : folder_(folder + '/')
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        names_.insert(name.toLower(), name);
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
    return readTextLines(folder_ + textFile(key));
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

} // namespace orvane::viewer
