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
/// The most of an image file that is read: that image as 16-bit RGBA without compression. A file may run on far
/// beyond its image; what lies beyond what its declared image can need is never read.
constexpr qint64 maxImageBytes = maxPixels * 8;

/// A file of the album, opened only when it is a regular file and not a link, so that nothing leads out of the album.
/// Throws when it cannot be opened. It is read, never mapped: a file that a pulled medium or another program cuts
/// short while the viewer reads it gives fewer bytes, not a crash.
class AlbumFile {
public:
    explicit AlbumFile(const QString& path);

    qint64 size() const { return file_.size(); }
    /// At most `limit` bytes of its beginning.
    QByteArray head(qint64 limit);
    /// Reads on after `bytes`, a head of this file, until it holds `length` bytes or the file ends.
    void readOn(QByteArray& bytes, qint64 length);
    /// A copy of the file as it stands, which replaces `target` whole; read and written piece by piece.
    void copyTo(const QString& target);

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
    /// The folder itself is a link, which the viewer does not follow: the album is read as one without groups.
    bool isLink() const { return isLink_; }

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
    bool isLink_ = false;
};

/// An image file of the album, read only when its header declares no more than `maxPixels`, and then only as far as
/// that image can need. Throws `imaging::UnreadableImage`, or `Error` when it cannot be opened.
imaging::Image readAlbumImage(const QString& path, const imaging::ReadOptions& options = {});

} // namespace orvane::viewer
