// PNG, through libpng. Its error handlers must not return; ours throw.
#include "platform/imaging/codecs/codecs.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/pixels.h"

#include <QScopeGuard>

#include <bit>

#include <png.h>

namespace orvane::imaging {
namespace {

constexpr bool littleEndian = std::endian::native == std::endian::little;

void ignoreWarning(png_structp, png_const_charp) {}

class Decoder {
public:
    explicit Decoder(QByteArrayView bytes)
        : fileSize_(bytes.size())
        , unread_(bytes)
    {
        png_set_read_fn(png_, this, [](png_structp png, png_bytep data, size_t length) {
            auto& unread = static_cast<Decoder*>(png_get_io_ptr(png))->unread_;
            if (size_t(unread.size()) < length)
                complain(png, "数据提前结束");
            std::copy_n(unread.data(), length, data);
            unread = unread.sliced(length);
        });
        png_set_compression_buffer_size(png_, 256); // reads data in small steps, so that a cut file keeps its rows
        png_set_benign_errors(png_, true);          // errors that the library can read past are only warnings
    }
    ~Decoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
    Q_DISABLE_COPY_MOVE(Decoder)

    ImageInfo readHeader()
    {
        png_read_info(png_, info_);
        return {FileType::Png, declaredSize(png_get_image_width(png_, info_), png_get_image_height(png_, info_)),
                pixelFormatOfBits(png_get_bit_depth(png_, info_) * png_get_channels(png_, info_))};
    }

    QByteArray colourProfile() const
    {
        png_charp name = nullptr;
        png_bytep data = nullptr;
        png_uint_32 length = 0;
        int compression = 0;
        png_get_iCCP(png_, info_, &name, &compression, &data, &length);
        return QByteArrayView(data, length).toByteArray();
    }

    QImage readPixels(QSize size)
    {
        const int passes = png_set_interlace_handling(png_);
        QImage pixels = allocate(size, chooseLayout());
        if (pixels.format() == QImage::Format_Mono || pixels.format() == QImage::Format_Indexed8)
            pixels.setColorTable(palette(1 << pixels.depth()));
        png_read_update_info(png_, info_);
        int rowsRead = 0;
        try {
            for (int pass = 0; pass < passes; ++pass) {
                for (int y = 0; y < size.height(); ++y) {
                    // Each pass of an interlaced file is given in blocks that cover the rows it has not reached,
                    // so that a file cut after its first pass still shows the whole picture, if coarsely.
                    if (passes == 1)
                        png_read_row(png_, pixels.scanLine(y), nullptr);
                    else
                        png_read_row(png_, nullptr, pixels.scanLine(y));
                    rowsRead = pass == 0 ? y + 1 : size.height();
                }
            }
        } catch (const UnreadableImage& failure) {
            damage_ = keepRowsBefore(pixels, rowsRead, fileSize_, complaint_, failure);
        }
        setDotsPerInch(pixels, png_get_x_pixels_per_inch(png_, info_), png_get_y_pixels_per_inch(png_, info_));
        return pixels;
    }

    /// What the pixels lost; empty when they are whole.
    const QString& damage() const { return damage_; }

private:
    [[noreturn]] static void complain(png_structp png, const char* text)
    {
        static_cast<Decoder*>(png_get_error_ptr(png))->complaint_ = text;
        throw damaged(text);
    }

    /// Has the library deliver rows in the format that is given back.
    QImage::Format chooseLayout()
    {
        const int kind = png_get_color_type(png_, info_);
        const int bits = png_get_bit_depth(png_, info_);
        const bool alpha = (kind & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
        if (bits == 16 && littleEndian)
            png_set_swap(png_);
        if (bits == 1 && !alpha)
            return QImage::Format_Mono;
        if (kind == PNG_COLOR_TYPE_PALETTE && !alpha) {
            png_set_packing(png_);
            return QImage::Format_Indexed8;
        }
        png_set_expand(png_);
        if (kind == PNG_COLOR_TYPE_GRAY && !alpha)
            return bits == 16 ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8;
        png_set_gray_to_rgb(png_);
        if (alpha)
            return bits == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888;
        png_set_filler(png_, 0xffff, PNG_FILLER_AFTER);
        return bits == 16 ? QImage::Format_RGBX64 : QImage::Format_RGBX8888;
    }

    /// Has a colour for every index that the pixels could hold.
    QList<QRgb> palette(int length) const
    {
        if (png_get_color_type(png_, info_) == PNG_COLOR_TYPE_GRAY)
            return blackThenWhite;
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png_, info_, &colours, &count);
        QList<QRgb> table(length, qRgb(0, 0, 0));
        for (int index = 0; index < std::min(count, length); ++index)
            table[index] = qRgb(colours[index].red, colours[index].green, colours[index].blue);
        return table;
    }

    const qsizetype fileSize_;
    QByteArrayView unread_;
    QString complaint_;
    QString damage_;
    png_structp png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, complain, ignoreWarning);
    png_infop info_ = png_create_info_struct(png_);
};

struct Layout {
    QImage::Format format;
    int bits;
    int kind;
};

constexpr Layout layouts[] = {
    {QImage::Format_Mono, 1, PNG_COLOR_TYPE_GRAY},       {QImage::Format_Indexed8, 8, PNG_COLOR_TYPE_PALETTE},
    {QImage::Format_Grayscale8, 8, PNG_COLOR_TYPE_GRAY}, {QImage::Format_Grayscale16, 16, PNG_COLOR_TYPE_GRAY},
    {QImage::Format_RGB888, 8, PNG_COLOR_TYPE_RGB},      {QImage::Format_RGBA8888, 8, PNG_COLOR_TYPE_RGB_ALPHA},
    {QImage::Format_RGBX64, 16, PNG_COLOR_TYPE_RGB},     {QImage::Format_RGBA64, 16, PNG_COLOR_TYPE_RGB_ALPHA},
};

void setPalette(png_structp png, png_infop info, const QList<QRgb>& table)
{
    std::vector<png_color> colours;
    for (const QRgb colour : table)
        colours.push_back({png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))});
    png_set_PLTE(png, info, colours.data(), int(colours.size()));
}

} // namespace

ImageInfo inspectPng(const QByteArray& bytes, FileType)
{
    return Decoder(bytes).readHeader();
}

Image decodePng(const QByteArray& bytes, const ImageInfo& info, QSize)
{
    Decoder decoder(bytes);
    decoder.readHeader();
    QImage pixels = decoder.readPixels(info.size);
    return {.pixels = pixels,
            .exif = exifOfFile(bytes),
            .colourProfile = decoder.colourProfile(),
            .damage = decoder.damage()};
}

QByteArray encodePng(const Image& image, const WriteOptions& options)
{
    const QImage pixels = inFileLayout(image.pixels);
    const Layout& layout = *std::ranges::find(layouts, pixels.format(), &Layout::format);

    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp, png_const_charp text) { throw notEncoded(text); },
        ignoreWarning);
    png_infop info = png_create_info_struct(png);
    const auto destroy = qScopeGuard([&] { png_destroy_write_struct(&png, &info); });
    QByteArray bytes;
    const auto append = [](png_structp writer, png_bytep data, size_t length) {
        static_cast<QByteArray*>(png_get_io_ptr(writer))->append(QByteArrayView(data, length));
    };
    png_set_write_fn(png, &bytes, append, [](png_structp) {});
    png_set_benign_errors(png, true); // a flawed profile is left out instead of failing the image
    png_set_compression_level(png, std::clamp(options.pngCompression, 0, 9));

    png_set_IHDR(png, info, pixels.width(), pixels.height(), layout.bits, layout.kind, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, pixels.dotsPerMeterX(), pixels.dotsPerMeterY(), PNG_RESOLUTION_METER);
    if (layout.kind == PNG_COLOR_TYPE_PALETTE)
        setPalette(png, info, pixels.colorTable());
    if (const QByteArray profile = profileFor(image, layout.kind == PNG_COLOR_TYPE_GRAY); !profile.isEmpty())
        png_set_iCCP(png, info, "ICC", 0, reinterpret_cast<png_const_bytep>(profile.data()), profile.size());
    if (QByteArray exif = options.keepExif ? exifForCopy(image.exif, image.size()) : QByteArray(); !exif.isEmpty())
        png_set_eXIf_1(png, info, exif.size(), reinterpret_cast<png_bytep>(exif.data()));
    png_write_info(png, info);

    if (layout.bits == 16 && littleEndian)
        png_set_swap(png);
    if (layout.format == QImage::Format_RGBX64)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < pixels.height(); ++y)
        png_write_row(png, pixels.constScanLine(y));
    png_write_end(png, nullptr);
    return bytes;
}

} // namespace orvane::imaging
