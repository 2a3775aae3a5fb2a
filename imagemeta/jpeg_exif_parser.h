// Reads the EXIF directories of a JPEG file.
#pragma once

#include "imagemeta/exif_entries.h"

namespace orvane::imagemeta {

/// Appends every directory entry of the file's first APP1 segment in the order of reading, each tag once.
/// True when that segment is EXIF and its main chain was read to its end; what was appended before a fault stays.
/// Throws when the file cannot be opened, or ends within its markers or headers.
bool ParseJpegExif(const QString& fileName, ExifRawDoc& entries);

} // namespace orvane::imagemeta
