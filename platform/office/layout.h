// What the Word and the Excel document lay out alike.
#pragma once

#include "platform/office/documents.h"

namespace orvane::office {

/// The columns' parts of `total`, in proportion to their widths.
QList<int> sharedWidths(const QList<Column>& columns, int total);

/// The text as a cell holds it: one line feed for each line break, and a blank for no text.
QString cellText(QString text);

} // namespace orvane::office
