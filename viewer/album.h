// The data folder of an exported album, as it was when it was opened: its groups, their photos, and each photo's files.
#pragma once

#include "platform/imaging/image.h"
#include "platform/imaging/reading.h"

#include <QFile>
#include <QMap>
#include <QStringList>

namespace orvane::viewer {

/// The largest text and image that the viewer reads: far above any group's or photo's text, and above any photograph
/// that an archive scans or shoots, while what it takes stays within a desktop computer's memory.
constexpr qint64 maxTextBytes = 1 << 20;
constexpr qint64 maxPixels = 200'000'000;

/// A file of the album, opened only when it is a regular file and not a link, so that nothing leads out of the album.
/// Throws when it cannot be opened.
class AlbumFile {
public:
    explicit AlbumFile(const QString& path);

    /// The whole file, which is read only where it is used. Valid while this lives.
    QByteArray bytes();
    /// At most `limit` bytes of its beginning, read now.
    QByteArray head(qint64 limit);

private:
    QString path_;
    QFile file_;
};

/// Names are compared and sorted without regard to case, as most media that carry an album do.
class Album {
public:
    /// A folder that is missing is an album without groups.
    explicit Album(const QString& folder);

    QStringList groups() const;
    /// The keys of the group's photos.
    QStringList photosOf(const QString& group) const;
    /// The entries of the folder that are not its own files, such as links, which were passed over.
    const QStringList& passedOver() const { return passedOver_; }

    /// The lines of a group's or a photo's text file. Throws when it cannot be read or is above `maxTextBytes`.
    QStringList text(const QString& key) const;

    /// These give a path, which is empty for a photo without such an image.
    QString displayImage(const QString& photo) const;
    /// The photo's second image, or else its display image.
    QString fullImage(const QString& photo) const;

    /// What a copy of the photo's full image is called: its title where that makes a file name, else as in the album.
    QString copyName(const QString& photo) const;

private:
    QStringList namesBeginning(const QString& start) const;
    QString textFile(const QString& key) const;
    QString image(const QString& photo, int number) const;

    QString folder_;
    QMultiMap<QString, QString> names_; ///< under their lower case
    QStringList passedOver_;
};

/// An image file of the album, read only when its header declares no more than `maxPixels`. Throws
/// `imaging::UnreadableImage`, or `Error` when it cannot be opened.
imaging::Image readAlbumImage(const QString& path, const imaging::ReadOptions& options = {});

} // namespace orvane::viewer
