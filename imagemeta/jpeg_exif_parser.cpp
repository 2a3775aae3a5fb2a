#include "imagemeta/jpeg_exif_parser.h"

#include "imagemeta/exif_stream.h"

namespace orvane::imagemeta {
namespace {

constexpr quint16 startOfImage = 0xFFD8;
constexpr quint8 markerPrefix = 0xFF;
constexpr quint8 endOfImage = 0xD9;
constexpr quint8 app1 = 0xE1;

constexpr quint16 littleEndianMark = 0x4949;
constexpr quint16 bigEndianMark = 0x4D4D;
constexpr quint16 tiffMagic = 42;

/// Leaves the reader on the first byte of the segment's content.
bool findFirstApp1(TmdExifStream& stream)
{
    if (stream.Eof() || stream.ReadWord() != startOfImage)
        return false;
    while (stream.ReadByte() == markerPrefix) {
        const quint8 marker = stream.ReadByte();
        if (marker == endOfImage)
            break;
        const quint16 contentLength = stream.ReadWord() - 2; // the length counts itself
        if (marker == app1)
            return true;
        stream.SetPosition(stream.position() + contentLength);
    }
    return false;
}

} // namespace

bool ParseJpegExif(const QString& fileName, ExifRawDoc& entries)
{
    TmdExifStream stream(fileName);
    if (!findFirstApp1(stream) || stream.ReadBytes(4) != "Exif" || stream.ReadWord() != 0)
        return false;

    stream.markTiffHeader();
    const quint16 byteOrder = stream.ReadWord();
    if (byteOrder != littleEndianMark && byteOrder != bigEndianMark)
        return false;
    stream.setBigEndian(byteOrder == bigEndianMark);
    return stream.ReadWord() == tiffMagic && stream.ReadIFD(stream.ReadDWord(), IFDType::Main, entries);
}

} // namespace orvane::imagemeta
