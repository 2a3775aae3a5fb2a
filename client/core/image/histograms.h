// The colour histograms by which the similar-image search compares records.
#pragma once

#include <QImage>

namespace orvane::client {

class RecordList;

/// Stores the image's histogram when the record has none.
void ChkImgHis(qint64 DocID, const QImage& image);

/// Lists all records, and replaces the histogram of each by that of its default file. Records without an image are
/// left as they are.
void rebuildHistograms(RecordList& records);

} // namespace orvane::client
