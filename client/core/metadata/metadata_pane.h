// The tab "元数据": the EXIF entries of the current record, and those that users add.
#pragma once

#include "client/core/lists/detail_list.h"

namespace orvane::client {

/// Loads `ClientDSExif` anew for the current record. A failure is shown and gives false.
bool OpenExif();

/// The background that tells an entry's group by its `ShowOrd`; invalid between two groups.
QColor exifRowColor(qint64 ShowOrd);

class MetadataPane : public DetailList {
public:
    MetadataPane();

private:
    void BtnExifDeleClick();
    void BtnExifSaveClick();
};

} // namespace orvane::client
