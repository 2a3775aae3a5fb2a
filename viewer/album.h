// The data folder of an exported album, as it was when it was opened: its groups, their photos, and each photo's files.
#pragma once

#include <QMap>
#include <QStringList>

namespace orvane::viewer {

/// Names are compared and sorted without regard to case, as most media that carry an album do.
class Album {
public:
    /// A folder that is missing is an album without groups.
    explicit Album(const QString& folder);

    QStringList groups() const;
    /// The keys of the group's photos.
    QStringList photosOf(const QString& group) const;

    /// The lines of a group's or a photo's text file. Throws when it cannot be read.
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
};

} // namespace orvane::viewer
