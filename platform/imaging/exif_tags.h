// An EXIF block as Exiv2 holds it, for the sources of this room only.
#pragma once

#include <QByteArray>

#include <exiv2/exif.hpp>

namespace orvane::imaging {

struct ExifTags {
    Exiv2::ExifData data;
    Exiv2::ByteOrder order = Exiv2::littleEndian;
};

/// Silences the library and makes it safe for threads; to be called before each use of it.
void prepareExiv2();

/// No tags for a block that cannot be read.
ExifTags decodeExif(const QByteArray& block);

inline const Exiv2::byte* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const Exiv2::byte*>(bytes.data());
}

} // namespace orvane::imaging
