#include "imagemeta/stored_exif.h"

#include "imagemeta/exif_formatter.h"
#include "imagemeta/jpeg_exif_parser.h"
#include "imagemeta/library_exif.h"

namespace orvane::imagemeta {
namespace {

ExifShowDoc withoutBlanks(ExifShowDoc entries)
{
    std::erase_if(entries, [](const ExifEntry& entry) { return entry.tagName.isEmpty() || entry.valueShow.isEmpty(); });
    return entries;
}

} // namespace

std::optional<ExifShowDoc> storedExifOfJpegFile(const QString& fileName)
{
    ExifRawDoc rawEntries;
    if (!ParseJpegExif(fileName, rawEntries))
        return std::nullopt;
    ExifShowDoc entries;
    std::ranges::transform(rawEntries, std::back_inserter(entries), FormatExifTag);
    return withoutBlanks(std::move(entries));
}

std::optional<ExifShowDoc> storedExifOfImage(const imaging::Image& image)
{
    ExifShowDoc entries;
    if (!GetExifFromIEParams(imaging::ExifParams(image.exif), entries))
        return std::nullopt;
    return withoutBlanks(std::move(entries));
}

QSize recordedSize(const imaging::Image& image, const QString& fileName)
{
    constexpr int widthTag = 0xa002;
    constexpr int heightTag = 0xa003;
    if (!fileName.endsWith(".cr2", Qt::CaseInsensitive))
        return image.fullSize;
    const imaging::ExifParams exif(image.exif);
    const auto side = [&](int tag) { return int(std::clamp(exif.number(tag).value_or(0), 0.0, 1e9)); };
    const QSize exifSize(side(widthTag), side(heightTag));
    return exifSize.isEmpty() ? image.fullSize : exifSize;
}

} // namespace orvane::imagemeta
