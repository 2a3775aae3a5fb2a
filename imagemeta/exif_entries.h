// EXIF entries as they lie in a file, and as the archive stores and shows them.
#pragma once

#include <QString>

#include <vector>

namespace orvane::imagemeta {

/// The kind of directory that an entry came from. `Main` is the first directory and those chained after it.
enum class IFDType : quint8 { Main, Exif, Gps, Interoperability };

/// The TIFF field types that can be stored.
enum class ValueType : quint16 {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    Undefined = 7,
    SignedLong = 9,
    SignedRational = 10,
};

/// A directory entry, undecoded.
struct RawEntry {
    quint16 tag = 0;
    ValueType valueType = ValueType::Ascii;
    quint32 valueCount = 0;
    /// Numbers and rationals ("72/1") parted by ",", undefined bytes in hexadecimal ("30 32"), or the text.
    QString valueStr;
    IFDType ifdType = IFDType::Main;

    friend bool operator==(const RawEntry&, const RawEntry&) = default;
};

/// A labelled entry: one row of the table PhotoExif.
struct ExifEntry {
    int tag = 0;
    QString tagName;
    QString valueShow;
    int showOrd = 0;

    friend bool operator==(const ExifEntry&, const ExifEntry&) = default;
};

using ExifRawDoc = std::vector<RawEntry>;
using ExifShowDoc = std::vector<ExifEntry>;

} // namespace orvane::imagemeta
