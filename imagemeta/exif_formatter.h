// Turns a raw directory entry into its Chinese label, display value and display order.
#pragma once

#include "imagemeta/exif_entries.h"

namespace orvane::imagemeta {

/// A tag without a label keeps its raw value and gets an empty name. Never fails.
ExifEntry FormatExifTag(const RawEntry& raw);

} // namespace orvane::imagemeta
