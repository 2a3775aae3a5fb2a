// Importing files of one folder, each as a new record.
#pragma once

#include "client/core/files/failure_list.h"
#include "client/core/import/archived_file.h"

#include <QDateTime>

class QProgressBar;

namespace orvane::client {

class TFormProgressList;

/// The names of the folder's files that have one of the extensions of `ImageMask`, sorted.
QStringList imageFilesIn(const QString& folder);

/// Where the new records belong. Each part may be empty.
struct ImportDestination {
    QString ClassCode;
    QString DocmNo;
    QString GroupNo;
};

/// As the selected node of the tree, and the current volume or group under it, have it.
ImportDestination selectedDestination();

/// Every file that it reaches becomes a whole record or a failure, and no failure ends the batch. A photograph that
/// was damaged is added as it is, and listed among the failures with its damage.
class BatchImport {
public:
    BatchImport(QString folder, ImportDestination destination, const ImportLimit& limit, bool asJpeg);

    /// Ends early only when the user cancels.
    void run(const QStringList& names, TFormProgressList& progress);

    /// Deletes the files whose records the server has confirmed. One that has changed since, or that cannot be
    /// deleted, stays and is listed as a failure.
    void deleteSources();

    qsizetype addedCount() const { return added_.size(); }
    const FailureList& failures() const { return failures_; }

private:
    /// A file as it was when its import began.
    struct Source {
        QString name;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const Source&) const = default;
    };

    QString pathOf(const QString& name) const { return folder_ + '/' + name; }
    Source lookAt(const QString& name) const;
    /// Gives why the server could read the photograph only in part; empty when it was whole.
    QString DoInputPhotoNew(const Source& source, QProgressBar* gauge) const;

    const QString folder_;
    const ImportDestination destination_;
    const CopyRules rules_;
    QList<Source> added_;
    FailureList failures_;
};

} // namespace orvane::client
