// TIFF, through libtiff.
#include "platform/imaging/codecs/codecs.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/pixels.h"

#include <QBuffer>
#include <QScopeGuard>

#include <span>

#include <tiffio.h>

namespace orvane::imaging {
namespace {

/// A TIFF file in memory, which keeps the library's last complaint instead of printing it.
class TiffFile {
public:
    explicit TiffFile(const QByteArray& bytes)
    {
        buffer_.setData(bytes);
        buffer_.open(QIODevice::ReadOnly);
        if (!open("r"))
            throw damaged(complaint_);
    }

    /// A new file.
    TiffFile()
    {
        buffer_.open(QIODevice::ReadWrite);
        if (!open("w"))
            throw notEncoded(complaint_);
    }

    ~TiffFile() { TIFFClose(tiff_); }
    Q_DISABLE_COPY_MOVE(TiffFile)

    operator TIFF*() const { return tiff_; }
    const QString& complaint() const { return complaint_; }
    const QByteArray& bytes() const { return buffer_.data(); }

    template<typename T>
    T field(ttag_t tag, T fallback = {}) const
    {
        TIFFGetFieldDefaulted(tiff_, tag, &fallback);
        return fallback;
    }

private:
    static QBuffer& bufferOf(thandle_t handle) { return *static_cast<QBuffer*>(handle); }

    static toff_t seek(thandle_t handle, toff_t offset, int origin)
    {
        QBuffer& buffer = bufferOf(handle);
        const auto target = qint64(offset
                                   + (origin == SEEK_CUR   ? buffer.pos()
                                      : origin == SEEK_END ? buffer.size()
                                                           : 0));
        const bool reachable = target >= 0 && (buffer.isWritable() || target <= buffer.size());
        return reachable && buffer.seek(target) ? target : -1;
    }

    static int map(thandle_t handle, void** start, toff_t* length)
    {
        *start = const_cast<char*>(bufferOf(handle).data().data());
        *length = bufferOf(handle).size();
        return true;
    }

    static int keepComplaint(TIFF*, void* complaint, const char*, const char* format, va_list arguments)
    {
        *static_cast<QString*>(complaint) = QString::vasprintf(format, arguments);
        return true;
    }

    bool open(const char* mode)
    {
        const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
        TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepComplaint, &complaint_);
        TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keepComplaint, &complaint_);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), 4 * maxPixels);
        const auto read = [](thandle_t handle, void* data, tmsize_t length) -> tmsize_t {
            return bufferOf(handle).read(static_cast<char*>(data), length);
        };
        const auto write = [](thandle_t handle, void* data, tmsize_t length) -> tmsize_t {
            return bufferOf(handle).write(static_cast<char*>(data), length);
        };
        const auto close = [](thandle_t) { return 0; };
        const auto size = [](thandle_t handle) -> toff_t { return bufferOf(handle).size(); };
        const auto unmap = [](thandle_t, void*, toff_t) {};
        tiff_ = TIFFClientOpenExt("TIFF", mode, &buffer_, read, write, seek, close, size, map, unmap, options.get());
        return tiff_ != nullptr;
    }

    mutable QBuffer buffer_;
    mutable QString complaint_;
    TIFF* tiff_ = nullptr;
};

/// The kinds of TIFF whose rows are those of a QImage, but for the padding of RGBX64.
struct Layout {
    QImage::Format format;
    int photometric;
    int samples;
    int bits;
};

constexpr Layout layouts[] = {
    {QImage::Format_Mono, PHOTOMETRIC_MINISBLACK, 1, 1},
    {QImage::Format_Grayscale8, PHOTOMETRIC_MINISBLACK, 1, 8},
    {QImage::Format_Grayscale16, PHOTOMETRIC_MINISBLACK, 1, 16},
    {QImage::Format_Indexed8, PHOTOMETRIC_PALETTE, 1, 8},
    {QImage::Format_RGB888, PHOTOMETRIC_RGB, 3, 8},
    {QImage::Format_RGBA8888, PHOTOMETRIC_RGB, 4, 8},
    {QImage::Format_RGBX64, PHOTOMETRIC_RGB, 3, 16},
    {QImage::Format_RGBA64, PHOTOMETRIC_RGB, 4, 16},
};

/// What the first sample beyond the colours is; -1 when there is none.
int extraSample(const TiffFile& tiff)
{
    quint16 count = 0;
    quint16* kinds = nullptr;
    TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds);
    return count > 0 ? kinds[0] : -1;
}

const Layout* rowLayout(const TiffFile& tiff)
{
    const int samples = tiff.field<quint16>(TIFFTAG_SAMPLESPERPIXEL);
    const bool plainRows = !TIFFIsTiled(tiff) && tiff.field<quint16>(TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_UINT
                           && (samples == 1 || tiff.field<quint16>(TIFFTAG_PLANARCONFIG) == PLANARCONFIG_CONTIG)
                           && (samples != 4 || extraSample(tiff) == EXTRASAMPLE_UNASSALPHA);
    const int photometric = std::max<int>(tiff.field<quint16>(TIFFTAG_PHOTOMETRIC), PHOTOMETRIC_MINISBLACK);
    const int bits = tiff.field<quint16>(TIFFTAG_BITSPERSAMPLE);
    const auto layout = std::ranges::find_if(layouts, [&](const Layout& row) {
        return row.photometric == photometric && row.samples == samples && row.bits == bits;
    });
    return plainRows && layout != std::end(layouts) ? layout : nullptr;
}

QList<QRgb> paletteOf(const TiffFile& tiff)
{
    quint16 *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
        throw damaged("缺少调色板");
    QList<QRgb> table;
    for (int index = 0; index < 256; ++index)
        table << QRgba64::fromRgba64(red[index], green[index], blue[index], 0xffff).toArgb32();
    return table;
}

/// Spreads a row of three 16-bit samples a pixel to four, in place.
void padRow(uchar* row, int width)
{
    const auto* samples = reinterpret_cast<quint16*>(row);
    for (int x = width - 1; x >= 0; --x) {
        const std::array<quint16, 4> pixel = {samples[3 * x], samples[3 * x + 1], samples[3 * x + 2], 0xffff};
        std::memcpy(row + 8 * qsizetype(x), pixel.data(), 8);
    }
}

void unpadRow(uchar* row, int width)
{
    for (qsizetype x = 0; x < width; ++x)
        std::memmove(row + 6 * x, row + 8 * x, 6);
}

/// The first loss names the damage, once it is weighed against the file's size.
void noteLoss(const TiffFile& tiff, QSize size, QString& damage)
{
    if (!damage.isEmpty())
        return;
    damage = tiff.complaint().isEmpty() ? QString("数据不完整") : tiff.complaint();
    refuseDisproportionateDamage(size, tiff.bytes().size(), damage); // before any grey is painted
}

/// Strips that are lost, such as those that run past the end of a cut file or that a bad sector garbled, cost only
/// their rows from the damage on.
QImage readRows(const TiffFile& tiff, QSize size, const Layout& layout, QString& damage)
{
    QImage pixels = allocate(size, layout.format);
    if (layout.format == QImage::Format_Mono)
        pixels.setColorTable(blackThenWhite);
    if (layout.format == QImage::Format_Indexed8)
        pixels.setColorTable(paletteOf(tiff));
    const auto stripHeight = int(std::clamp<quint32>(tiff.field<quint32>(TIFFTAG_ROWSPERSTRIP), 1, size.height()));
    bool anyRead = false;
    for (int y = 0; y < size.height(); ++y) {
        if (TIFFReadScanline(tiff, pixels.scanLine(y), y) < 0) {
            noteLoss(tiff, size, damage);
            const int nextStrip = std::min(size.height(), (y / stripHeight + 1) * stripHeight);
            paintLost(pixels, y, nextStrip);
            y = nextStrip - 1;
            continue;
        }
        anyRead = true;
        if (layout.format == QImage::Format_RGBX64)
            padRow(pixels.scanLine(y), size.width());
    }
    if (!anyRead)
        throw damaged(damage);
    if (tiff.field<quint16>(TIFFTAG_PHOTOMETRIC) == PHOTOMETRIC_MINISWHITE)
        pixels.invertPixels();
    return pixels;
}

/// Tiles, separate planes, CMYK, YCbCr and the rest: the library converts them to 8-bit colour, a band of a strip's or
/// a row of tiles' height at a time, so that one that is lost costs only its own rows, which are grey.
QImage readConverted(const TiffFile& tiff, QSize size, QString& damage)
{
    const bool alpha = extraSample(tiff) > EXTRASAMPLE_UNSPECIFIED;
    QImage pixels = allocate(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    std::array<char, 1024> message{};
    TIFFRGBAImage reader{};
    if (!TIFFRGBAImageBegin(&reader, tiff, true, message.data()))
        throw damaged(message.front() ? QString(message.data()) : tiff.complaint());
    const auto end = qScopeGuard([&] { TIFFRGBAImageEnd(&reader); });
    reader.req_orientation = tiff.field<quint16>(TIFFTAG_ORIENTATION); // the rows as the file stores them
    const auto bandHeight = int(std::clamp<quint32>(
        tiff.field<quint32>(TIFFIsTiled(tiff) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP), 1, size.height()));
    bool anyRead = false;
    for (int y = 0; y < size.height(); y += bandHeight) {
        const int rows = std::min(bandHeight, size.height() - y);
        reader.row_offset = y;
        reader.col_offset = 0;
        if (TIFFRGBAImageGet(&reader, reinterpret_cast<quint32*>(writableRgbRow(pixels, y)), size.width(), rows)) {
            anyRead = true;
            continue;
        }
        noteLoss(tiff, size, damage);
        paintLost(pixels, y, y + rows);
    }
    if (!anyRead)
        throw damaged(damage);
    for (QRgb& pixel : std::span(writableRgbRow(pixels, 0), size_t(size.width()) * size.height()))
        pixel = qRgba(TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel), alpha ? TIFFGetA(pixel) : 255);
    return pixels;
}

QByteArray colourProfileOf(const TiffFile& tiff)
{
    quint32 length = 0;
    char* data = nullptr;
    TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &length, &data);
    return {data, length};
}

int compressionCode(TiffCompression compression, bool blackAndWhite)
{
    switch (compression) {
    case TiffCompression::None: return COMPRESSION_NONE;
    case TiffCompression::PackBits: return COMPRESSION_PACKBITS;
    case TiffCompression::Deflate: return COMPRESSION_ADOBE_DEFLATE;
    case TiffCompression::Fax: return blackAndWhite ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW;
    default: return COMPRESSION_LZW;
    }
}

void setPalette(const TiffFile& tiff, const QList<QRgb>& table)
{
    std::array<quint16, 256> red{}, green{}, blue{};
    for (int index = 0; index < table.size(); ++index) {
        const auto colour = QRgba64::fromArgb32(table[index]);
        red[index] = colour.red();
        green[index] = colour.green();
        blue[index] = colour.blue();
    }
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

void describe(const TiffFile& tiff, const QImage& pixels, const Layout& layout, int compression)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, pixels.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, pixels.height());
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.bits == 1 ? PHOTOMETRIC_MINISWHITE : layout.photometric);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, double(dotsPerInch(pixels).x()));
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, double(dotsPerInch(pixels).y()));
    if (layout.photometric == PHOTOMETRIC_PALETTE)
        setPalette(tiff, pixels.colorTable());
    else if (layout.bits > 1 && (compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE))
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (const quint16 alpha = EXTRASAMPLE_UNASSALPHA; layout.samples == 4)
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
}

} // namespace

ImageInfo inspectTiff(const QByteArray& bytes, FileType)
{
    const TiffFile tiff(bytes);
    const qint64 bits =
        qint64(tiff.field<quint16>(TIFFTAG_BITSPERSAMPLE)) * tiff.field<quint16>(TIFFTAG_SAMPLESPERPIXEL);
    return {FileType::Tiff,
            declaredSize(tiff.field<quint32>(TIFFTAG_IMAGEWIDTH), tiff.field<quint32>(TIFFTAG_IMAGELENGTH)),
            pixelFormatOfBits(int(bits))};
}

Image decodeTiff(const QByteArray& bytes, const ImageInfo& info, QSize)
{
    const TiffFile tiff(bytes);
    const Layout* layout = rowLayout(tiff);
    QString damage;
    QImage pixels = layout ? readRows(tiff, info.size, *layout, damage) : readConverted(tiff, info.size, damage);
    const double inches = tiff.field<quint16>(TIFFTAG_RESOLUTIONUNIT) == RESUNIT_CENTIMETER ? 2.54 : 1;
    setDotsPerInch(pixels, tiff.field<float>(TIFFTAG_XRESOLUTION) * inches,
                   tiff.field<float>(TIFFTAG_YRESOLUTION) * inches);
    return {.pixels = pixels, .exif = exifOfFile(bytes), .colourProfile = colourProfileOf(tiff), .damage = damage};
}

QByteArray encodeTiff(const Image& image, const WriteOptions& options)
{
    QImage pixels = inFileLayout(image.pixels);
    const Layout& layout = *std::ranges::find(layouts, pixels.format(), &Layout::format);
    if (layout.bits == 1)
        pixels.invertPixels(); // fax readers expect 0 to be white

    const TiffFile tiff;
    describe(tiff, pixels, layout, compressionCode(options.tiffCompression, layout.bits == 1));
    if (const QByteArray profile = profileFor(image, layout.photometric == PHOTOMETRIC_MINISBLACK); !profile.isEmpty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, quint32(profile.size()), profile.data());
    std::vector<uchar> row(pixels.bytesPerLine()); // the library changes what it is given
    for (int y = 0; y < pixels.height(); ++y) {
        std::copy_n(pixels.constScanLine(y), row.size(), row.data());
        if (layout.format == QImage::Format_RGBX64)
            unpadRow(row.data(), pixels.width());
        if (TIFFWriteScanline(tiff, row.data(), y) < 0)
            throw notEncoded(tiff.complaint());
    }
    if (!TIFFWriteDirectory(tiff))
        throw notEncoded(tiff.complaint());
    return options.keepExif ? fileWithExif(tiff.bytes(), image.exif, image.size()) : tiff.bytes();
}

} // namespace orvane::imaging
