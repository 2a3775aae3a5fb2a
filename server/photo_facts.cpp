#include "server/photo_facts.h"

#include "imagemeta/stored_exif.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"
#include "platform/imaging/writing.h"
#include "server/log.h"

namespace orvane::server {
namespace {

ImageFigures figuresOf(imaging::PixelFormat format, QSize size)
{
    return {imaging::GetBitDepthText(format), QString("%1*%2").arg(size.width()).arg(size.height())};
}

/// Damaged EXIF data cost only their own rows.
imagemeta::ExifShowDoc exifOf(const imaging::Image& image, const QString& path)
{
    try {
        return imagemeta::storedExifOfImage(image).value_or(imagemeta::ExifShowDoc());
    } catch (const std::exception& failure) {
        logLine(QString("%1 的 EXIF 数据已损坏：%2").arg(path, messageOf(failure)));
        return {};
    }
}

/// The moment that the camera wrote the photograph, or else that of the file's last change that it noted.
std::optional<QDate> takenOn(const imagemeta::ExifShowDoc& entries)
{
    constexpr int originalTag = 36867;
    constexpr int changedTag = 306;
    for (const int tag : {originalTag, changedTag}) {
        const auto entry = std::ranges::find(entries, tag, &imagemeta::ExifEntry::tag);
        if (entry == entries.end())
            continue;
        // "2008:05:30 15:56:01", as the standard writes it; some programs write dashes.
        const QString day = entry->valueShow.trimmed().left(10);
        for (const char* format : {"yyyy:MM:dd", "yyyy-MM-dd"}) {
            if (const QDate date = QDate::fromString(day, QString(format)); date.isValid())
                return date;
        }
    }
    return std::nullopt;
}

/// The EXIF block is read from the file itself: a JPEG file whose frame header is damaged still holds it whole.
PhotoFacts factsWithoutPixels(const QString& path)
{
    imaging::Image block;
    try {
        block.exif = imaging::readExifBlock(path);
    } catch (const Error& failure) {
        logLine(messageOf(failure));
    }
    PhotoFacts facts{.exif = exifOf(block, path)};
    facts.taken = takenOn(facts.exif);
    return facts;
}

} // namespace

PhotoFacts examinePhotograph(const QString& path, QSize previewBox)
{
    std::optional<imaging::Image> image = imaging::tryReadImage(path, {.reducedFor = previewBox});
    if (!image) {
        logLine(path + " 不是可以读取的图像。");
        return factsWithoutPixels(path);
    }
    if (!image->damage.isEmpty())
        logLine(QString("%1 已损坏，只读出部分图像：%2").arg(path, image->damage));
    PhotoFacts facts{.figures = figuresOf(image->pixelFormat, imagemeta::recordedSize(*image, path)),
                     .exif = exifOf(*image, path),
                     .damage = image->damage};
    facts.taken = takenOn(facts.exif);
    if (!previewBox.isEmpty() && image->fullSize.width() > previewBox.width()
        && image->fullSize.height() > previewBox.height()) {
        image = imaging::fitted(*image, previewBox);
        facts.preview = imaging::encodeImage(*image, imaging::FileType::Jpeg, {.keepExif = false});
        facts.previewFigures = figuresOf(image->pixelFormat, image->size());
    } else if (image->size() != image->fullSize) {
        image = imaging::readImage(path); // without a preview, the colours are counted in the photograph itself
    }
    facts.histogram = imagemeta::histogramOf(image->pixels);
    return facts;
}

QString damageOf(const QString& path)
{
    constexpr QSize histogramBox(200, 200); // the decoder meets all the damage also at a smaller size
    const std::optional<imaging::Image> image = imaging::tryReadImage(path, {.reducedFor = histogramBox});
    return image ? image->damage : QString();
}

} // namespace orvane::server
