// Storing a photograph's EXIF entries with its record.
#pragma once

#include "platform/imaging/image.h"

namespace orvane::client {

// Each gives false when the photograph has no EXIF data. Data that cannot be read, and entries that could not be
// sent, are reported in a warning and cost nothing else.

/// By the system's own parser, from a JPEG file.
bool SendFileExifToServer(qint64 DocID, const QString& jpegFile);

/// From what was read with the image, in any format.
bool SendIEExifToServer(qint64 DocID, const imaging::Image& image);

} // namespace orvane::client
