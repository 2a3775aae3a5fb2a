// Camera RAW, developed by LibRaw with the camera's white balance to 24-bit colour.
#include "platform/imaging/codecs/codecs.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/pixels.h"
#include "platform/imaging/resampling.h"

#include <libraw.h>

namespace orvane::imaging {
namespace {

void check(int status)
{
    if (status != LIBRAW_SUCCESS)
        throw damaged(libraw_strerror(status));
}

std::unique_ptr<LibRaw> open(const QByteArray& bytes)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    raw->imgdata.params.user_flip = 0;
    raw->imgdata.params.use_camera_wb = true;
    check(raw->open_buffer(const_cast<char*>(bytes.data()), bytes.size()));
    declaredSize(raw->imgdata.sizes.raw_width, raw->imgdata.sizes.raw_height);
    return raw;
}

} // namespace

ImageInfo inspectRaw(const QByteArray& bytes, FileType)
{
    const auto raw = open(bytes);
    check(raw->adjust_sizes_info_only());
    return {FileType::Raw, declaredSize(raw->imgdata.sizes.iwidth, raw->imgdata.sizes.iheight), PixelFormat::Bits24};
}

Image decodeRaw(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor)
{
    const auto raw = open(bytes);
    raw->imgdata.params.half_size = !reducedFor.isEmpty() && !exceeds(fittedSize(info.size, reducedFor), info.size / 2);
    check(raw->unpack());
    if (raw->error_count() > 0)
        throw damaged("传感器数据有误");
    check(raw->dcraw_process());

    int width = 0, height = 0, colours = 0, bits = 0;
    raw->get_mem_image_format(&width, &height, &colours, &bits);
    if (colours != 1 && colours != 3)
        throw UnreadableImage("不支持这种传感器。");
    QImage pixels = allocate({width, height}, colours == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    check(raw->copy_mem_image(pixels.bits(), int(pixels.bytesPerLine()), false));
    return {.pixels = pixels, .exif = exifOfFile(bytes)};
}

} // namespace orvane::imaging
