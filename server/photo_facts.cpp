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

} // namespace

PhotoFacts examinePhotograph(const QString& path, QSize previewBox)
{
    std::optional<imaging::Image> image = imaging::tryReadImage(path, {.reducedFor = previewBox});
    if (!image) {
        logLine(path + " 不是可以读取的图像。");
        return {};
    }
    PhotoFacts facts{.figures = figuresOf(image->pixelFormat, imagemeta::recordedSize(*image, path)),
                     .exif = exifOf(*image, path)};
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

} // namespace orvane::server
