// JPEG, through libjpeg-turbo. Its error handlers must not return; ours throw.
#include "platform/imaging/codecs/codecs.h"
#include "platform/imaging/exif_block.h"
#include "platform/imaging/pixels.h"
#include "platform/imaging/resampling.h"

#include <QScopeGuard>

#include <array>
#include <bit>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace orvane::imaging {
namespace {

/// The order of the bytes in a QRgb.
constexpr J_COLOR_SPACE rgb32Space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

constexpr int exifMarker = JPEG_APP0 + 1;
constexpr int profileMarker = JPEG_APP0 + 2;
constexpr QByteArrayView exifHeader("Exif\0\0", 6);

QString lastMessage(j_common_ptr jpeg)
{
    char text[JMSG_LENGTH_MAX];
    jpeg->err->format_message(jpeg, text);
    return text;
}

/// Each scan costs a pass over the whole image, and a small file can hold thousands.
void refuseEndlessScans(j_common_ptr common)
{
    constexpr int mostScans = 200;
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > mostScans)
        throw damaged("扫描层数过多");
}

/// Where the file's data stop being whole segments. A file that is cut inside the header of a later scan, or inside
/// a table between scans, ends before that segment: the library would take the end of the data for the rest of it
/// and give up the scans before it. Damage up to the first scan's data is left to the library, which refuses it.
qsizetype endOfWholeSegments(QByteArrayView bytes)
{
    const auto byte = [&](qsizetype at) { return int(quint8(bytes[at])); };
    constexpr int startOfScan = 0xda;
    bool pastFirstScanHeader = false;
    qsizetype at = 2;
    for (;;) {
        const qsizetype marker = bytes.indexOf('\xff', at);
        if (marker < 0 || marker + 1 >= bytes.size())
            return bytes.size();
        const int code = byte(marker + 1);
        const bool withoutLength = code == 0 || code == 0x01 || (code >= 0xd0 && code <= 0xd8);
        if (code == 0xff || withoutLength) { // a fill byte, a stuffed zero in entropy data or a restart
            at = marker + (code == 0xff ? 1 : 2);
            continue;
        }
        if (code == 0xd9) // the end
            return bytes.size();
        if (marker + 4 > bytes.size() || marker + 2 + (byte(marker + 2) << 8 | byte(marker + 3)) > bytes.size())
            return pastFirstScanHeader ? marker : bytes.size();
        pastFirstScanHeader = pastFirstScanHeader || code == startOfScan;
        at = marker + 2 + (byte(marker + 2) << 8 | byte(marker + 3));
    }
}

class Decoder {
public:
    Decoder()
    {
        jpeg_.err = jpeg_std_error(&errors_);
        errors_.error_exit = [](j_common_ptr jpeg) { throw damaged(lastMessage(jpeg)); };
        errors_.emit_message = [](j_common_ptr jpeg, int level) {
            static_cast<Decoder*>(jpeg->client_data)->heed(level);
        };
        jpeg_create_decompress(&jpeg_);
        jpeg_.client_data = this;
        jpeg_.progress = &monitor_;
    }
    ~Decoder() { jpeg_destroy_decompress(&jpeg_); }
    Q_DISABLE_COPY_MOVE(Decoder)

    ImageInfo readHeader(QByteArrayView bytes)
    {
        fileSize_ = bytes.size();
        jpeg_mem_src(&jpeg_, reinterpret_cast<const uchar*>(bytes.data()), bytes.size());
        jpeg_save_markers(&jpeg_, profileMarker, 0xffff);
        jpeg_read_header(&jpeg_, true);
        inScans_ = true;
        return {FileType::Jpeg, declaredSize(jpeg_.image_width, jpeg_.image_height),
                pixelFormatOfBits(jpeg_.num_components * jpeg_.data_precision)};
    }

    /// What the pixels lost; empty when they are whole.
    const QString& damage() const { return damage_; }

    QByteArray colourProfile()
    {
        JOCTET* data = nullptr;
        unsigned length = 0;
        const auto freeData = qScopeGuard([&] { std::free(data); });
        jpeg_read_icc_profile(&jpeg_, &data, &length);
        return QByteArrayView(data, length).toByteArray();
    }

    /// Decodes at an eighth, a quarter, a half or the whole of the size: the smallest that is still `least`.
    QImage readPixels(QSize least)
    {
        const bool grey = jpeg_.num_components == 1;
        const bool inks = jpeg_.num_components == 4;
        jpeg_.out_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : rgb32Space;
        jpeg_.scale_num = 1;
        for (const int divisor : {8, 4, 2, 1}) {
            jpeg_.scale_denom = divisor;
            jpeg_calc_output_dimensions(&jpeg_);
            if (!exceeds(least, outputSize()))
                break;
        }
        jpeg_start_decompress(&jpeg_);
        QImage pixels = allocate(outputSize(), grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            JSAMPROW row = pixels.scanLine(y);
            jpeg_read_scanlines(&jpeg_, &row, 1);
            if (inks)
                inksToRgb(row);
        }
        finish();
        const double inches = jpeg_.density_unit == 1 ? 1 : jpeg_.density_unit == 2 ? 2.54 : 0;
        setDotsPerInch(pixels, jpeg_.X_density * inches, jpeg_.Y_density * inches);
        return pixels;
    }

private:
    /// Reads on to the end marker, which notices bytes that a misread scan left over. What follows the rows costs
    /// none of them.
    void finish()
    {
        try {
            jpeg_finish_decompress(&jpeg_);
        } catch (const UnreadableImage& failure) {
            if (damage_.isEmpty())
                damage_ = messageOf(failure);
        }
    }

    /// The library warns of lost data and goes on: it fills what it lost with grey, and smears what it misread. A
    /// picture that it cannot have begun is refused, as is damage to a file too small for its size.
    void heed(int level)
    {
        constexpr int endOfImage = 0xd9;
        const int code = errors_.msg_code;
        if (level >= 0)
            return;
        // A baseline file that lacks only its end marker is whole; one of several scans may lack any number of them.
        const bool severalScans = jpeg_.arith_code || (inScans_ && jpeg_has_multiple_scans(&jpeg_));
        const bool dataEnded =
            (code == JWRN_HIT_MARKER && jpeg_.unread_marker == endOfImage) || (code == JWRN_JPEG_EOF && severalScans);
        const bool misread = code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE
                             || code == JWRN_MUST_RESYNC || (code == JWRN_EXTRANEOUS_DATA && inScans_);
        if (!dataEnded && !misread)
            return;
        const QString message = lastMessage(reinterpret_cast<j_common_ptr>(&jpeg_));
        if (dataEnded && jpeg_.input_scan_number <= 1 && jpeg_.input_iMCU_row == 0)
            throw damaged("数据在第一行像素之前结束：" + message);
        refuseDisproportionateDamage(QSize(int(jpeg_.image_width), int(jpeg_.image_height)), fileSize_, message);
        if (damage_.isEmpty())
            damage_ = message;
    }

    QSize outputSize() const { return {int(jpeg_.output_width), int(jpeg_.output_height)}; }

    void inksToRgb(uchar* row) const
    {
        // Files with this marker store how much light each ink leaves; the others, how much it takes.
        const int flip = jpeg_.saw_Adobe_marker ? 0 : 255;
        for (uchar* pixel = row; pixel != row + 4 * jpeg_.output_width; pixel += 4) {
            const auto light = [&](int ink) { return (pixel[ink] ^ flip) * (pixel[3] ^ flip) / 255; };
            *reinterpret_cast<QRgb*>(pixel) = qRgb(light(0), light(1), light(2));
        }
    }

    jpeg_decompress_struct jpeg_{};
    jpeg_error_mgr errors_{};
    qsizetype fileSize_ = 0;
    bool inScans_ = false; ///< past the headers, where left-over bytes mean a misread scan
    QString damage_;
    jpeg_progress_mgr monitor_{.progress_monitor = refuseEndlessScans};
};

/// Collects what the encoder writes.
struct Destination : jpeg_destination_mgr {
    Destination()
    {
        init_destination = [](j_compress_ptr jpeg) { of(jpeg).keep(0); };
        empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
            of(jpeg).keep(chunkSize);
            return true;
        };
        term_destination = [](j_compress_ptr jpeg) { of(jpeg).keep(chunkSize - of(jpeg).free_in_buffer); };
    }

    static Destination& of(j_compress_ptr jpeg) { return *static_cast<Destination*>(jpeg->dest); }

    void keep(size_t count)
    {
        bytes.append(QByteArrayView(chunk.data(), count));
        next_output_byte = chunk.data();
        free_in_buffer = chunkSize;
    }

    static constexpr size_t chunkSize = 16384;
    std::array<JOCTET, chunkSize> chunk;
    QByteArray bytes;
};

void writeMetadata(jpeg_compress_struct& jpeg, const Image& image, const WriteOptions& options)
{
    if (options.keepExif) {
        if (const QByteArray block = exifForCopy(image.exif, image.size()); !block.isEmpty()) {
            const QByteArray segment = exifHeader.toByteArray() + block;
            jpeg_write_marker(&jpeg, exifMarker, reinterpret_cast<const JOCTET*>(segment.data()), segment.size());
        }
    }
    if (const QByteArray profile = profileFor(image, jpeg.num_components == 1); !profile.isEmpty())
        jpeg_write_icc_profile(&jpeg, reinterpret_cast<const JOCTET*>(profile.data()), profile.size());
}

} // namespace

ImageInfo inspectJpeg(const QByteArray& bytes, FileType)
{
    return Decoder().readHeader(bytes);
}

Image decodeJpeg(const QByteArray& bytes, const ImageInfo& info, QSize reducedFor)
{
    Decoder decoder;
    decoder.readHeader(QByteArrayView(bytes).first(endOfWholeSegments(bytes)));
    Image image{.exif = exifOfFile(bytes), .colourProfile = decoder.colourProfile()};
    image.pixels = decoder.readPixels(reducedFor.isEmpty() ? info.size : fittedSize(info.size, reducedFor));
    image.damage = decoder.damage();
    return image;
}

QByteArray encodeJpeg(const Image& image, const WriteOptions& options)
{
    const bool grey = holdsOnlyGrey(image.pixels);
    const QImage pixels = grey ? asLuma(image.pixels) : asRgb(onWhite(image.pixels));

    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    Destination destination;
    jpeg.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr failed) { throw notEncoded(lastMessage(failed)); };
    jpeg_create_compress(&jpeg);
    const auto destroy = qScopeGuard([&] { jpeg_destroy_compress(&jpeg); });

    jpeg.dest = &destination;
    jpeg.image_width = pixels.width();
    jpeg.image_height = pixels.height();
    jpeg.input_components = grey ? 1 : 4;
    jpeg.in_color_space = grey ? JCS_GRAYSCALE : rgb32Space;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, options.jpegQuality, true);
    if (options.jpegQuality > 90) // who asks for more than the usual quality gets the colours at full resolution
        jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
    if (options.progressiveJpeg)
        jpeg_simple_progression(&jpeg);
    jpeg.density_unit = 1;
    jpeg.X_density = dotsPerInch(pixels).x();
    jpeg.Y_density = dotsPerInch(pixels).y();

    jpeg_start_compress(&jpeg, true);
    writeMetadata(jpeg, image, options);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = const_cast<JSAMPROW>(pixels.constScanLine(y));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    return destination.bytes;
}

} // namespace orvane::imaging
