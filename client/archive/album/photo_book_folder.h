// The folder of an electronic album, as the viewer reads it:
//
//     电子相册.exe            the viewer
//     qt.conf, Viewer/        the libraries, plugins, font and icons that it carries
//     PhotoData/G.txt         group G: its name and its place. The group "_" has the records without one.
//     PhotoData/G_S.txt       photo S of that group: a line for each chosen field
//     PhotoData/G_S_N.jpg     its N-th stored file, the default one first
#pragma once

#include "client/core/exports/file_output.h"

namespace orvane {
class DataGrid;
}

namespace orvane::client {

class PhotoBookFolder : public OutputFolder {
public:
    enum class Rows {
        Records, ///< of the record list; the export is entered in the history
        History, ///< of the history, which name their records
    };

    /// The folder may hold an album already, which is then added to.
    PhotoBookFolder(const QString& path, Rows rows);

private:
    Place place(const Record& record, const QStringList& extensions) override;
    void filesWritten(const QString& key, const QStringList& fileNames) override;
    void describe(const Record& record, const QString& key) override;
    void finish() override;

    QString groupKey(const QString& groupNo);
    bool isDistinctFrom(const QString& older, const QStringList& written) const;
    void SaveAsTxt(const QString& path, const Record& record) const;

    const QString albumPath_;
    const Rows rows_;
    const QStringList fields_;
    UniqueNames keys_;
    QHash<QString, QString> groupKeys_;     ///< by group number
    QMultiHash<QString, QString> oldFiles_; ///< of earlier exports, by their photo's key in lower case
};

/// Asks for a folder, starting at `FOutPath`, which keeps the choice, and exports the grid's selected rows there.
void exportAlbum(DataGrid& grid, PhotoBookFolder::Rows rows, QString& FOutPath);

} // namespace orvane::client
