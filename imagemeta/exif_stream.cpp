#include "imagemeta/exif_stream.h"

#include "imagemeta/raw_values.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvane::imagemeta {
namespace {

constexpr qint64 lastSegmentOffset = 65535;
constexpr qint64 entrySize = 12;
constexpr qint64 valueFieldSize = 4;

/// A photograph has five or six. The limit bounds the work and the nesting that a forged file can ask for.
constexpr std::size_t mostDirectories = 256;

constexpr std::pair<quint16, IFDType> directoryPointers[] = {
    {34665, IFDType::Exif},
    {34853, IFDType::Gps},
    {40965, IFDType::Interoperability},
};

qint64 bytesPerValue(ValueType type)
{
    switch (type) {
    case ValueType::Byte:
    case ValueType::Ascii:
    case ValueType::Undefined: return 1;
    case ValueType::Short: return 2;
    case ValueType::Long:
    case ValueType::SignedLong: return 4;
    case ValueType::Rational:
    case ValueType::SignedRational: return 8;
    }
    throw Error(QString("不支持的Exif数据类型 %1").arg(int(type)));
}

/// The main and the Exif directory number their tags together; the other two have numbers of their own.
IFDType numberSpaceOf(IFDType type)
{
    return type == IFDType::Exif ? IFDType::Main : type;
}

template<typename ReadOne>
QString joined(quint32 count, ReadOne readOne)
{
    QString text;
    for (quint32 index = 0; index < count; ++index) {
        if (index > 0)
            text += ',';
        text += readOne();
    }
    return text;
}

} // namespace

void TmdExifStream::SetPosition(qint64 offset)
{
    if (FTiffBase != 0 && offset > FTiffBase + lastSegmentOffset)
        throw Error("Exif section out of bounds");
    TmdFileStream::SetPosition(offset);
}

bool TmdExifStream::ReadIFD(quint32 offset, IFDType type, ExifRawDoc& entries)
{
    if (!directoriesRead_.insert(offset).second)
        return true; // its entries are there already
    if (directoriesRead_.size() > mostDirectories)
        return false;
    try {
        SetPosition(FTiffBase + offset);
        for (int left = ReadWord(); left > 0; --left) {
            const qint64 start = position();
            readEntry(type, entries);
            SetPosition(start + entrySize);
        }
        const quint32 next = ReadDWord();
        return next == 0 || (next <= lastSegmentOffset && ReadIFD(next, type, entries));
    } catch (const Error&) {
        return false;
    }
}

void TmdExifStream::readEntry(IFDType type, ExifRawDoc& entries)
{
    RawEntry entry{.tag = ReadWord(), .valueType = ValueType(ReadWord()), .valueCount = ReadDWord(), .ifdType = type};
    const qint64 fieldPosition = position();
    const quint32 field = ReadDWord();

    const qint64 valueSize = bytesPerValue(entry.valueType);
    const quint32 count = valueSize == valueFieldSize ? std::max(entry.valueCount, 1u) : entry.valueCount;
    const qint64 bytes = valueSize * count;
    SetPosition(valueSize <= valueFieldSize && bytes <= valueFieldSize ? fieldPosition : FTiffBase + field);
    requireBytes(bytes);

    for (const auto& [pointerTag, directory] : directoryPointers) {
        if (entry.tag == pointerTag) {
            ReadIFD(field, directory, entries);
            return;
        }
    }
    if (!tagsStored_.emplace(numberSpaceOf(type), entry.tag).second)
        return;

    // Thousands of forged entries could each claim the whole file as their value.
    valueBytesRead_ += bytes;
    if (valueBytesRead_ > size() + lastSegmentOffset)
        throw Error("Exif数据的总量超过了文件大小");
    entry.valueStr = readValues(entry.valueType, count);
    entries.push_back(std::move(entry));
}

QString TmdExifStream::readValues(ValueType type, quint32 count)
{
    const bool isSigned = type == ValueType::SignedLong || type == ValueType::SignedRational;
    const auto readLong = [&] {
        return isSigned ? QString::number(qint32(ReadDWord())) : QString::number(ReadDWord());
    };
    switch (type) {
    case ValueType::Ascii: return StripCtrlChars(fromUtf8OrGb18030(ReadBytes(count)));
    case ValueType::Undefined: return QString::fromLatin1(ReadBytes(count).toHex(' ').toUpper());
    case ValueType::Byte: return joined(count, [&] { return QString::number(ReadByte()); });
    case ValueType::Short: return joined(count, [&] { return QString::number(ReadWord()); });
    case ValueType::Long:
    case ValueType::SignedLong: return joined(count, readLong);
    case ValueType::Rational:
    case ValueType::SignedRational: break;
    }
    return joined(count, [&] {
        const QString numerator = readLong();
        return numerator + '/' + readLong();
    });
}

} // namespace orvane::imagemeta
