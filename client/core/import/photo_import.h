// The two ways in which photographs enter the archive: one into the current record, or a folder as new records.
#pragma once

#include "client/core/import/import_limit.h"

#include <QObject>

namespace orvane::client {

class TFormMain;

class PhotoImport : public QObject {
public:
    /// Attaches its menu commands, and reads the size limit.
    explicit PhotoImport(TFormMain& main);

    /// Reads an image file into the current attachment row of the current photo record, with its metadata and
    /// histogram. The row is saved.
    void BtnFileReadClick();

private:
    void ItemReadBumpClick();
    void loadLimit();

    TFormMain& main_;
    ImportLimit limit_;
    QString FBumpPath; ///< the folder of the last batch
};

} // namespace orvane::client
