// GIF, BMP, PCX, TGA, PNM, ICO, CUR, PSD, WMF and JPEG 2000, through ImageMagick. It is always told the format and
// never sees a file name, so it cannot be led to one of its script, vector or delegate formats.
#include "platform/imaging/codecs/codecs.h"
#include "platform/imaging/codecs/headers.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/operations.h"
#include "platform/imaging/pixels.h"

#include <Magick++.h>

#include <mutex>

namespace orvane::imaging {
namespace {

using enum FileType;

struct Coder {
    FileType type;
    const char* name;
};

constexpr Coder coders[] = {
    {Gif, "GIF"}, {Bmp, "BMP"}, {Pcx, "PCX"}, {Tga, "TGA"}, {Pnm, "PNM"}, {Ico, "ICO"},
    {Cur, "CUR"}, {Psd, "PSD"}, {Wmf, "WMF"}, {Jp2, "JP2"}, {J2k, "J2K"},
};

const char* coderOf(FileType type)
{
    return std::ranges::find(coders, type, &Coder::type)->name;
}

Magick::Image newImage()
{
    static std::once_flag started;
    std::call_once(started, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::thread(1); // the callers have threads of their own
    });
    Magick::Image image;
    image.quiet(true);
    return image;
}

/// An image that will read the one page of these bytes that we want.
Magick::Image readerFor(const QByteArray& bytes, FileType type)
{
    Magick::Image image = newImage();
    const int page = type == Ico || type == Cur ? bestIcon(bytes) : 0;
    image.magick(coderOf(type));
    image.fileName(std::string(coderOf(type)) + ":[" + std::to_string(page) + "]");
    return image;
}

/// The library's message without the place in its sources.
QString reasonOf(const Magick::Exception& failure)
{
    return messageOf(failure).section(" `", 0, 0).section(": ", -1);
}

/// Qt's own conversion to Grayscale16 goes through a colour space, and does not give the same levels back.
QImage firstChannelOf(const QImage& rgbx64)
{
    QImage greys = allocateLike(rgbx64, rgbx64.size(), QImage::Format_Grayscale16);
    for (int y = 0; y < greys.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgba64*>(rgbx64.constScanLine(y));
        std::transform(row, row + greys.width(), reinterpret_cast<quint16*>(greys.scanLine(y)),
                       std::mem_fn(&QRgba64::red));
    }
    return greys;
}

/// The format in memory that matches the file's own depth.
QImage narrowed(const QImage& pixels, PixelFormat depth)
{
    if (pixels.hasAlphaChannel())
        return pixels;
    if (has16BitChannels(pixels))
        return depth == PixelFormat::Bits16 ? firstChannelOf(pixels) : pixels;
    if (depth != PixelFormat::Bits1 && depth != PixelFormat::Bits4 && depth != PixelFormat::Bits8)
        return pixels;
    if (!pixels.allGray())
        return asRgb(pixels).convertToFormat(QImage::Format_Indexed8);
    if (depth == PixelFormat::Bits1)
        return thresholded(Image::fromPixels(pixels), 128).pixels;
    return asLuma(pixels);
}

QImage toPixels(Magick::Image& image)
{
    const bool deep = image.depth() > 8;
    const bool alpha = image.matte();
    const QImage::Format format = deep ? (alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                       : (alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    QImage pixels = allocate(declaredSize(image.columns(), image.rows()), format);
    if (image.colorSpace() == Magick::CMYKColorspace || image.colorSpace() == Magick::LabColorspace
        || image.colorSpace() == Magick::Rec601YCbCrColorspace || image.colorSpace() == Magick::YUVColorspace)
        image.colorSpace(Magick::sRGBColorspace);
    if (!alpha)
        image.opacity(0);
    image.write(0, 0, image.columns(), image.rows(), "RGBA", deep ? Magick::ShortPixel : Magick::CharPixel,
                pixels.bits());
    const double inches = image.resolutionUnits() == Magick::PixelsPerCentimeterResolution ? 2.54 : 1;
    setDotsPerInch(pixels, image.xResolution() * inches, image.yResolution() * inches);
    return pixels;
}

Magick::Image fromPixels(const QImage& source, bool deep)
{
    const QImage pixels = source.convertToFormat(deep ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    Magick::Image image = newImage();
    image.read(pixels.width(), pixels.height(), "RGBA", deep ? Magick::ShortPixel : Magick::CharPixel,
               pixels.constBits());
    image.quiet(true);
    image.matte(source.hasAlphaChannel());
    image.depth(deep ? 16 : 8);
    image.resolutionUnits(Magick::PixelsPerInchResolution);
    image.density(Magick::Geometry(dotsPerInch(source).x(), dotsPerInch(source).y()));
    return image;
}

Magick::ImageType kindOf(const QImage& pixels)
{
    if (pixels.format() == QImage::Format_Mono)
        return Magick::BilevelType;
    if (holdsOnlyGrey(pixels))
        return Magick::GrayscaleType;
    if (pixels.format() == QImage::Format_Indexed8)
        return Magick::PaletteType;
    return pixels.hasAlphaChannel() ? Magick::TrueColorMatteType : Magick::TrueColorType;
}

/// The pixels as the format can hold them.
QImage pixelsToWrite(const Image& image, FileType type, PnmKind pnmKind)
{
    if (type == Pnm && pnmKind == PnmKind::BlackAndWhite)
        return thresholded(image, 128).pixels;
    const QImage pixels = type == Gif || type == Tga || type == Jp2 ? image.pixels : onWhite(image.pixels);
    if (type == Pnm && pnmKind == PnmKind::Grey)
        return grey(image.withPixels(pixels)).pixels;
    if (type == Pnm && pnmKind == PnmKind::Colour && holdsOnlyGrey(pixels))
        return asRgb(pixels);
    if (pixels.depth() == 1 && (type == Tga || type == Jp2 || type == J2k))
        return inKindOf(pixels, pixels);
    return inFileLayout(pixels);
}

const char* writerOf(FileType type, Magick::ImageType kind, const WriteOptions& options)
{
    if (type == Bmp)
        return options.os2Bitmap ? "BMP2" : "BMP3";
    if (type == Pnm)
        return kind == Magick::BilevelType ? "PBM" : kind == Magick::GrayscaleType ? "PGM" : "PPM";
    return coderOf(type);
}

} // namespace

ImageInfo inspectWithMagick(const QByteArray& bytes, FileType type)
try {
    Magick::Image image = readerFor(bytes, type);
    image.ping(Magick::Blob(bytes.data(), bytes.size()));
    return {type, declaredSize(image.columns(), image.rows()), pixelFormatOfBits(declaredBits(bytes, type))};
} catch (const Magick::Exception& failure) {
    throw damaged(reasonOf(failure));
}

Image decodeWithMagick(const QByteArray& bytes, const ImageInfo& info, QSize)
try {
    if (info.fileType == Psd && !isWholePsd(bytes))
        throw damaged("数据提前结束"); // the library would give what there is as the whole image
    Magick::Image image = readerFor(bytes, info.fileType);
    image.read(Magick::Blob(bytes.data(), bytes.size()));
    if (info.fileType == Tga)
        image.autoOrient(); // its rows may run from the bottom
    if (info.fileType == Pcx && info.pixelFormat == PixelFormat::Bits1)
        image.negate(); // the library takes a set bit for black
    const bool mayHaveExif = info.fileType == Psd || info.fileType == Jp2;
    return {.pixels = narrowed(toPixels(image), info.pixelFormat),
            .exif = mayHaveExif ? exifOfFile(bytes) : QByteArray()};
} catch (const Magick::Exception& failure) {
    throw damaged(reasonOf(failure));
}

QByteArray encodeWithMagick(const Image& source, FileType type, const WriteOptions& options)
try {
    const bool jpeg2000 = type == Jp2 || type == J2k;
    const QImage pixels = pixelsToWrite(source, type, options.pnmKind);
    const Magick::ImageType kind = kindOf(pixels);
    Magick::Image image = fromPixels(pixels, has16BitChannels(pixels) && (jpeg2000 || type == Pnm));
    image.quantizeDither(kind == Magick::TrueColorType);
    image.type(kind);
    if (type == Bmp && kind == Magick::GrayscaleType)
        image.classType(Magick::PseudoClass); // it stores grey with a palette
    image.orientation(Magick::TopLeftOrientation);
    if (type == Bmp)
        image.compressType(Magick::NoCompression);
    if (jpeg2000 && options.jpeg2000Ratio > 1)
        image.defineValue("jp2", "rate", std::to_string(options.jpeg2000Ratio));

    Magick::Blob blob;
    image.write(&blob, writerOf(type, kind, options));
    if (blob.length() == 0)
        throw notEncoded(coderOf(type));
    const QByteArray bytes(static_cast<const char*>(blob.data()), blob.length());
    return type == Jp2 && options.keepExif ? fileWithExif(bytes, source.exif, source.size()) : bytes;
} catch (const Magick::Exception& failure) {
    throw notEncoded(reasonOf(failure));
}

} // namespace orvane::imaging
