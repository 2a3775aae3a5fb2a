// The entries that the archive stores for a photograph: those that have both a name and a display value.
#pragma once

#include "imagemeta/exif_entries.h"
#include "platform/imaging/image.h"

#include <optional>

namespace orvane::imagemeta {

/// By `ParseJpegExif` and `FormatExifTag`, with the GPS position and all else that has a label. Nothing when the
/// parser finds no EXIF data or cannot read them to their end; throws when it throws.
std::optional<ExifShowDoc> storedExifOfJpegFile(const QString& fileName);

/// By `GetExifFromIEParams`. Nothing for an image without EXIF data; throws when that throws.
std::optional<ExifShowDoc> storedExifOfImage(const imaging::Image& image);

/// The size that an attachment row gives for the image: for a ".cr2" file that in its EXIF data, where it has one.
QSize recordedSize(const imaging::Image& image, const QString& fileName);

} // namespace orvane::imagemeta
