// The image by which a record is printed.
#pragma once

#include "platform/dataset/record.h"

#include <QImage>

namespace orvane::client {

/// The record's first file, a preview before the default one. Null when the server does not hold it or it is no
/// image. With a frame, in millimetres, it may come no larger than it is printed in that.
QImage printImageOf(const Record& record, QSizeF frame = {});

} // namespace orvane::client
