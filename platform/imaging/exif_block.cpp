#include "platform/imaging/exif_block.h"

#include "platform/base/error.h"
#include "platform/imaging/exif_tags.h"

#include <exiv2/image.hpp>

namespace orvane::imaging {
namespace {

constexpr qsizetype longestJpegBlock = 65527;
constexpr int orientationTag = 274;

struct TagRange {
    int first;
    int last;
};

/// The tags of the main directory that tell how one file stores its pixels, or hold metadata that are not EXIF.
constexpr TagRange storageTags[] = {
    {254, 255},     {258, 266},     {273, 273},     {277, 281},     {284, 284},     {288, 293},
    {297, 301},     {317, 317},     {320, 347},     {512, 521},     {530, 530},     {700, 700},
    {33723, 33723}, {34377, 34377}, {34675, 34675}, {37724, 37724}, {50000, 65535},
};

/// Description, maker, model, date, artist and copyright.
constexpr int describingTags[] = {270, 271, 272, 306, 315, 33432};

bool inMainDirectory(const Exiv2::Exifdatum& datum)
{
    return datum.groupName() == "Image";
}

bool inMakerNote(const Exiv2::Exifdatum& datum)
{
    return Exiv2::ExifTags::isMakerGroup(datum.groupName()) || datum.groupName() == "MakerNote"
           || datum.key() == "Exif.Photo.MakerNote";
}

/// Whether the tag is about the photograph, and so holds for a copy in another format too.
bool isPortable(const Exiv2::Exifdatum& datum)
{
    if (inMainDirectory(datum)) {
        return std::ranges::none_of(
            storageTags, [&](TagRange range) { return datum.tag() >= range.first && datum.tag() <= range.last; });
    }
    const std::string group = datum.groupName();
    return group == "Photo" || group == "GPSInfo" || group == "Iop" || inMakerNote(datum);
}

bool isWorthKeeping(const Exiv2::Exifdatum& datum)
{
    if (!inMainDirectory(datum))
        return true;
    if (datum.tag() == orientationTag)
        return datum.count() > 0 && datum.toLong() != 1;
    return std::ranges::count(describingTags, datum.tag()) > 0;
}

template<typename Predicate>
void eraseTags(Exiv2::ExifData& data, Predicate unwanted)
{
    for (auto datum = data.begin(); datum != data.end();)
        datum = unwanted(*datum) ? data.erase(datum) : std::next(datum);
}

/// Where the tags still fit the block that they came from, they stay at their offsets, which maker notes rely on.
std::optional<QByteArray> tryEncode(const ExifTags& tags, QByteArray formerBlock)
try {
    formerBlock.detach(); // the library writes into it
    Exiv2::Blob blob;
    const auto method = Exiv2::ExifParser::encode(blob, formerBlock.isEmpty() ? nullptr : bytesOf(formerBlock),
                                                  formerBlock.size(), tags.order, tags.data);
    return method == Exiv2::wmNonIntrusive ? formerBlock : QByteArrayView(blob).toByteArray();
} catch (const std::exception&) {
    return std::nullopt;
}

/// A maker note that is too long or cannot be moved is left out, so that it does not cost all the other tags.
std::optional<QByteArray> encode(ExifTags tags, const QByteArray& formerBlock)
{
    const auto fits = [](const std::optional<QByteArray>& block) { return block && block->size() <= longestJpegBlock; };
    if (const auto whole = tryEncode(tags, formerBlock); fits(whole))
        return whole;
    eraseTags(tags.data, inMakerNote);
    const auto plain = tryEncode(tags, {});
    return fits(plain) ? plain : std::nullopt;
}

/// Tags that cannot be written anew are better kept as they were than lost.
QByteArray corrected(const QByteArray& block, const std::function<void(Exiv2::ExifData&)>& correct)
{
    ExifTags tags = decodeExif(block);
    if (tags.data.empty())
        return block;
    correct(tags.data);
    return encode(tags, block).value_or(block);
}

template<typename Number>
void replaceIfPresent(Exiv2::ExifData& data, const char* key, Number value)
{
    if (const auto datum = data.findKey(Exiv2::ExifKey(key)); datum != data.end())
        *datum = value;
}

/// Walks the segments by their lengths, and past stray bytes between them as decoders do; a segment that runs past
/// the end gives what there is of it.
QByteArray exifOfJpeg(QByteArrayView file)
{
    constexpr QByteArrayView exifHeader("Exif\0\0", 6);
    const auto byte = [&](qsizetype at) { return int(quint8(file[at])); };
    qsizetype at = 2;
    while (at + 4 <= file.size()) {
        const int marker = byte(at + 1);
        if (byte(at) != 0xff || marker == 0xff || marker == 0) { // stray or fill bytes
            ++at;
            continue;
        }
        if (marker == 0xda || marker == 0xd9) // the first scan, or the end
            break;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) { // markers without a length
            at += 2;
            continue;
        }
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        if (length < 2)
            break;
        const QByteArrayView segment = file.sliced(at + 4, std::min(length - 2, file.size() - at - 4));
        if (marker == 0xe1 && segment.startsWith(exifHeader))
            return segment.sliced(exifHeader.size()).toByteArray();
        at += 2 + length;
    }
    return {};
}

} // namespace

QByteArray exifOfFile(const QByteArray& file)
try {
    if (file.startsWith("\xff\xd8"))
        return exifOfJpeg(file);
    prepareExiv2();
    const auto image = Exiv2::ImageFactory::open(bytesOf(file), file.size());
    try {
        image->readMetadata();
    } catch (const std::exception&) {
        // What was read before the damage stands: a PNG file cut in its pixels still holds its eXIf chunk whole.
    }
    ExifTags tags{image->exifData(), image->byteOrder() == Exiv2::bigEndian ? Exiv2::bigEndian : Exiv2::littleEndian};
    eraseTags(tags.data, std::not_fn(isPortable));
    if (std::none_of(tags.data.begin(), tags.data.end(), isWorthKeeping))
        return {};
    return encode(tags, {}).value_or(QByteArray());
} catch (const std::exception&) {
    return {}; // damaged metadata do not make the pixels unreadable
}

QByteArray exifForCopy(const QByteArray& block, QSize size)
{
    return corrected(block, [&](Exiv2::ExifData& data) {
        Exiv2::ExifThumb(data).erase();
        for (const char* key : {"Exif.Image.ImageWidth", "Exif.Photo.PixelXDimension"})
            replaceIfPresent(data, key, quint32(size.width()));
        for (const char* key : {"Exif.Image.ImageLength", "Exif.Photo.PixelYDimension"})
            replaceIfPresent(data, key, quint32(size.height()));
    });
}

QByteArray fileWithExif(const QByteArray& file, const QByteArray& block, QSize size)
try {
    ExifTags tags = decodeExif(exifForCopy(block, size));
    eraseTags(tags.data, std::not_fn(isPortable));
    if (tags.data.empty())
        return file;
    const auto image = Exiv2::ImageFactory::open(bytesOf(file), file.size());
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : tags.data)
        image->exifData()[datum.key()] = datum;
    image->writeMetadata();
    Exiv2::BasicIo& written = image->io();
    return QByteArrayView(written.mmap(), qsizetype(written.size())).toByteArray();
} catch (const std::exception& failure) {
    throw Error(QString("无法写入图像的EXIF数据（%1）。").arg(messageOf(failure)));
}

QByteArray uprightExif(const QByteArray& block)
{
    return corrected(block,
                     [](Exiv2::ExifData& data) { replaceIfPresent(data, "Exif.Image.Orientation", quint16(1)); });
}

} // namespace orvane::imaging
