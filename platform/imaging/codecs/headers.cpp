#include "platform/imaging/codecs/headers.h"

#include <QRegularExpression>

#include <string_view>

namespace orvane::imaging {
namespace {

using enum FileType;
using namespace std::string_view_literals;

/// Unsigned numbers at byte offsets. What lies beyond the end reads as 0.
class Fields {
public:
    enum Order { LittleEndian, BigEndian };

    Fields(QByteArrayView bytes, Order order)
        : bytes_(bytes)
        , order_(order)
    {
    }

    int byte(qint64 at) const { return at < bytes_.size() ? uchar(bytes_[at]) : 0; }
    int word(qint64 at) const { return int(join(byte(at), byte(at + 1), 8)); }
    qint64 doubleWord(qint64 at) const { return join(word(at), word(at + 2), 16); }

private:
    qint64 join(qint64 first, qint64 second, int bits) const
    {
        return order_ == BigEndian ? first << bits | second : second << bits | first;
    }

    QByteArrayView bytes_;
    Order order_;
};

bool isOneOf(qint64 value, std::initializer_list<int> values)
{
    return std::ranges::count(values, value) > 0;
}

struct Signature {
    std::string_view start;
    FileType type;
};

constexpr std::string_view codeStreamStart = "\xff\x4f\xff\x51";

constexpr Signature signatures[] = {
    {"\xff\xd8\xff", Jpeg},
    {"\x89PNG\r\n\x1a\n", Png},
    {"II*\0"sv, Tiff},
    {"MM\0*"sv, Tiff},
    {"II+\0"sv, Tiff},
    {"MM\0+"sv, Tiff},
    {"GIF87a", Gif},
    {"GIF89a", Gif},
    {"BM", Bmp},
    {"8BPS\0\x01"sv, Psd},
    {"\0\0\0\x0cjP  \r\n\x87\n"sv, Jp2},
    {codeStreamStart, J2k},
    {"\xd7\xcd\xc6\x9a", Wmf},
    {"\x01\0\x09\0"sv, Wmf},
    {"\x02\0\x09\0"sv, Wmf},
};

/// Camera RAW files are TIFF structures: CR2 is marked as such, and NEF begins with a camera's thumbnail that has
/// the real image in a directory below it.
bool isCameraRaw(QByteArrayView bytes)
{
    constexpr int subfileType = 254, make = 271, subDirectories = 330;
    const Fields fields(bytes, bytes[0] == 'M' ? Fields::BigEndian : Fields::LittleEndian);
    if (fields.byte(8) == 'C' && fields.byte(9) == 'R' && fields.byte(10) == 2)
        return true;
    const qint64 directory = fields.doubleWord(4);
    QHash<int, qint64> values;
    for (int entry = 0; entry < fields.word(directory); ++entry) {
        const qint64 at = directory + 2 + 12 * entry;
        values[fields.word(at)] = fields.doubleWord(at + 8);
    }
    return values.value(subfileType) == 1 && values.contains(make) && values.contains(subDirectories);
}

bool looksLikePnm(const Fields& header)
{
    return header.byte(0) == 'P' && header.byte(1) >= '1' && header.byte(1) <= '6'
           && isOneOf(header.byte(2), {' ', '\t', '\r', '\n', '#'});
}

bool looksLikePcx(const Fields& header)
{
    return header.byte(0) == 10 && header.byte(1) <= 5 && header.byte(2) <= 1 && isOneOf(header.byte(3), {1, 2, 4, 8});
}

bool looksLikeIcon(const Fields& header)
{
    const int count = header.word(4);
    return header.word(0) == 0 && isOneOf(header.word(2), {1, 2}) && count > 0
           && header.doubleWord(18) >= 6 + 16 * count;
}

bool looksLikeTga(const Fields& header)
{
    const bool mapped = isOneOf(header.byte(2), {1, 9}) && header.byte(1) == 1;
    const bool direct = isOneOf(header.byte(2), {2, 3, 10, 11}) && header.byte(1) <= 1;
    return (mapped || direct) && header.word(12) > 0 && header.word(14) > 0
           && isOneOf(header.byte(16), {1, 8, 15, 16, 24, 32});
}

int pnmBits(QByteArrayView bytes)
{
    static const QRegularExpression comment("#[^\r\n]*");
    const QStringList words = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 4096)))
                                  .replace(comment, " ")
                                  .simplified()
                                  .split(' ');
    const int channelBits = words.value(3).toInt() > 255 ? 16 : 8;
    switch (bytes[1]) {
    case '1':
    case '4': return 1;
    case '2':
    case '5': return channelBits;
    default: return 3 * channelBits;
    }
}

int iconBits(QByteArrayView bytes, int index)
{
    const Fields fields(bytes, Fields::LittleEndian);
    const qint64 image = fields.doubleWord(6 + 16 * index + 12);
    const bool isPng = fields.byte(image + 1) == 'P';
    return isPng ? 32 : fields.word(image + 14);
}

int gifBits(const Fields& header)
{
    const bool hasPalette = header.byte(10) & 0x80;
    const int bits = hasPalette ? (header.byte(10) & 7) + 1 : 8;
    return bits == 1 ? 1 : bits <= 4 ? 4 : 8;
}

int jpeg2000Bits(QByteArrayView bytes)
{
    const Fields fields(bytes, Fields::BigEndian);
    const qint64 start = std::max<qint64>(bytes.indexOf(QByteArrayView(codeStreamStart)), 0);
    return fields.word(start + 40) * ((fields.byte(start + 42) & 0x7f) + 1);
}

} // namespace

FileType detectFileType(QByteArrayView bytes, const QString& name)
{
    for (const auto& [start, type] : signatures) {
        if (bytes.startsWith(QByteArrayView(start)))
            return type == Tiff && isCameraRaw(bytes) ? Raw : type;
    }
    // These have weak signatures, and TGA has none.
    const Fields header(bytes, Fields::LittleEndian);
    if (looksLikePnm(header))
        return Pnm;
    if (looksLikeTga(header) && fileTypeOfName(name) == Tga)
        return Tga;
    if (looksLikePcx(header))
        return Pcx;
    if (looksLikeIcon(header))
        return header.word(2) == 1 ? Ico : Cur;
    return looksLikeTga(header) ? Tga : Unknown;
}

int declaredBits(QByteArrayView bytes, FileType type)
{
    constexpr int os2HeaderLength = 12;
    const Fields little(bytes, Fields::LittleEndian);
    const Fields big(bytes, Fields::BigEndian);
    switch (type) {
    case Gif: return gifBits(little);
    case Bmp: return little.word(little.doubleWord(14) == os2HeaderLength ? 24 : 28);
    case Pcx: return little.byte(3) * little.byte(65);
    case Tga: return little.byte(16);
    case Pnm: return pnmBits(bytes);
    case Ico:
    case Cur: return iconBits(bytes, bestIcon(bytes));
    case Psd: return std::min(big.word(12), 64) * big.word(22);
    case Jp2:
    case J2k: return jpeg2000Bits(bytes);
    default: return 24;
    }
}

bool isWholePsd(QByteArrayView bytes)
{
    const Fields fields(bytes, Fields::BigEndian);
    qint64 at = 26;
    for (int section = 0; section < 3; ++section) // palette, resources, layers
        at += 4 + fields.doubleWord(at);
    const qint64 rows = fields.word(12) * fields.doubleWord(14);
    const qint64 rest = bytes.size() - at - 2;
    if (rows == 0 || rest < rows)
        return false;
    if (fields.word(at) == 0) // not compressed
        return rest / rows >= (fields.doubleWord(18) * fields.word(22) + 7) / 8;
    qint64 length = 0;
    for (qint64 row = 0; row < rows; ++row)
        length += 2 + fields.word(at + 2 + 2 * row);
    return rest >= length;
}

int bestIcon(QByteArrayView bytes)
{
    const Fields fields(bytes, Fields::LittleEndian);
    const auto rank = [&](int index) {
        const int width = fields.byte(6 + 16 * index);
        return std::pair(width == 0 ? 256 : width, iconBits(bytes, index));
    };
    int best = 0;
    for (int index = 1; index < fields.word(4); ++index) {
        if (rank(index) > rank(best))
            best = index;
    }
    return best;
}

} // namespace orvane::imaging
