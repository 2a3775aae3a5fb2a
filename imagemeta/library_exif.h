// Display entries from the EXIF values that the imaging layer read, for an image of any format.
#pragma once

#include "imagemeta/exif_entries.h"
#include "platform/imaging/exif_params.h"

namespace orvane::imagemeta {

/// Appends the same 61 entries for every image with EXIF data; the display value of a tag that it does not carry is
/// empty. False, with nothing appended, for an image without EXIF data. Throws for a number too large to be shown.
bool GetExifFromIEParams(const imaging::ExifParams& params, ExifShowDoc& entries);

} // namespace orvane::imagemeta
