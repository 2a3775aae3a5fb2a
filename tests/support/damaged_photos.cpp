#include "tests/support/damaged_photos.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "tests/support/basics.h"
#include "tests/support/photos.h"

#include <QtEndian>

#include <cstdio>

#include <jpeglib.h>

namespace orvane::test {
namespace {

int bigEndian16(const QByteArray& bytes, qsizetype at)
{
    return quint8(bytes[at]) << 8 | quint8(bytes[at + 1]);
}

QByteArray asBigEndian16(int value)
{
    return QByteArray(1, char(value >> 8)) + char(value & 0xff);
}

/// The numbers of a TIFF structure, in its own byte order.
struct TiffNumbers {
    QByteArray& bytes;
    qsizetype base;
    bool little = bytes.mid(base, 2) == "II";

    quint32 read(qsizetype at, int size) const
    {
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + base + at);
        if (size == 2)
            return little ? qFromLittleEndian<quint16>(data) : qFromBigEndian<quint16>(data);
        return little ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
    }

    void write(qsizetype at, int size, quint32 value)
    {
        auto* data = reinterpret_cast<uchar*>(bytes.data() + base + at);
        if (size == 2)
            little ? qToLittleEndian<quint16>(value, data) : qToBigEndian<quint16>(value, data);
        else
            little ? qToLittleEndian<quint32>(value, data) : qToBigEndian<quint32>(value, data);
    }

    /// The offset of the first directory's entry of this tag; -1 when it has none.
    qsizetype find(int tag) const
    {
        const quint32 directory = read(4, 4);
        for (quint32 index = 0; index < read(directory, 2); ++index) {
            const qsizetype at = directory + 2 + 12 * index;
            if (read(at, 2) == quint32(tag))
                return at;
        }
        return -1;
    }

    bool has(int tag) const { return find(tag) >= 0; }

    qsizetype entry(int tag) const
    {
        if (const qsizetype at = find(tag); at >= 0)
            return at;
        throw Error(QString("no tag %1").arg(tag));
    }
};

} // namespace

namespace {

QByteArray encodedJpeg(QSize size, bool progressive)
{
    const imaging::Image photo = makePhoto({.size = size, .exif = cameraExif()});
    const QImage pixels = photo.pixels.convertToFormat(QImage::Format_RGB888);
    const QByteArray exifSegment = QByteArray("Exif\0\0", 6) + photo.exif;

    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* data = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&jpeg, &data, &length);
    jpeg.image_width = pixels.width();
    jpeg.image_height = pixels.height();
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 85, true);
    if (progressive)
        jpeg_simple_progression(&jpeg);
    else
        jpeg.restart_in_rows = 1;
    jpeg_start_compress(&jpeg, true);
    jpeg_write_marker(&jpeg, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exifSegment.data()), exifSegment.size());
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = const_cast<JSAMPROW>(pixels.constScanLine(y));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(length));
    std::free(data);
    return bytes;
}

} // namespace

QByteArray jpegWithRestarts(QSize size)
{
    return encodedJpeg(size, false);
}

QByteArray progressiveJpeg(QSize size)
{
    return encodedJpeg(size, true);
}

QByteArray cutInLaterScanHeader(const QByteArray& jpeg)
{
    qsizetype at = layoutOf(jpeg).scanData;
    for (int scan = 2; scan <= 3; ++scan) {
        at = jpeg.indexOf("\xff\xda", at); // in entropy data a 0xff byte is followed by 0
        if (at < 0)
            throw Error("the JPEG file has fewer than three scans");
        at += 2;
    }
    return jpeg.left(at + 3);
}

QByteArray convertedBy(const QByteArray& bytes, const QString& extension, const QStringList& arguments)
{
    const QString source = scratchPath("原件" + extension), target = scratchPath("转换后" + extension);
    replaceFile(source, bytes);
    runProgram("convert", QStringList{source} + arguments + QStringList{target});
    return readFile(target);
}

QByteArray cameraPhotograph()
{
    return readFile("/usr/share/forensics-samples/original-files/pic1/IMG_20200827_231612.jpg");
}

JpegLayout layoutOf(const QByteArray& jpeg)
{
    JpegLayout layout;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && layout.scanData < 0) {
        const int marker = quint8(jpeg[at + 1]);
        const int length = bigEndian16(jpeg, at + 2);
        if (marker == 0xe1 && layout.exifSegment < 0 && jpeg.mid(at + 4, 4) == "Exif")
            layout.exifSegment = at;
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            layout.frameHeader = at;
        at += 2 + length;
        if (marker == 0xda)
            layout.scanData = at;
    }
    for (at = layout.scanData; at + 1 < jpeg.size(); ++at) {
        const int next = quint8(jpeg[at + 1]);
        if (jpeg[at] != '\xff' || next == 0 || next == 0xff)
            continue;
        if (next < 0xd0 || next > 0xd7) {
            layout.scanEnd = at;
            break;
        }
        layout.restarts << at;
    }
    if (layout.frameHeader < 0 || layout.scanEnd < 0)
        throw Error("not a JPEG file that can be damaged");
    return layout;
}

QByteArray cutScan(const QByteArray& jpeg, double share)
{
    const JpegLayout layout = layoutOf(jpeg);
    return jpeg.left(layout.scanData + qsizetype(share * double(layout.scanEnd - layout.scanData)));
}

QByteArray changeScanBytes(const QByteArray& jpeg, double share)
{
    const JpegLayout layout = layoutOf(jpeg);
    QByteArray damaged = jpeg;
    const qsizetype at = layout.scanData + qsizetype(share * double(layout.scanEnd - layout.scanData));
    for (int offset = 0; offset < 64; ++offset)
        damaged[at + offset] = char((offset * 37 + 11) % 255); // never 0xff, which would make markers
    return damaged;
}

QByteArray replaceRestartMarker(const QByteArray& jpeg)
{
    const JpegLayout layout = layoutOf(jpeg);
    if (layout.restarts.isEmpty())
        throw Error("the JPEG file has no restart markers");
    QByteArray damaged = jpeg;
    damaged[layout.restarts[layout.restarts.size() / 2] + 1] = '\x9f';
    return damaged;
}

QByteArray cutExifBlock(const QByteArray& jpeg)
{
    const qsizetype segment = layoutOf(jpeg).exifSegment;
    constexpr int kept = 60;
    return jpeg.left(segment + 2) + asBigEndian16(2 + kept) + jpeg.mid(segment + 4, kept)
           + jpeg.mid(segment + 2 + bigEndian16(jpeg, segment + 2));
}

QByteArray pointExifOutside(const QByteArray& jpeg)
{
    QByteArray damaged = jpeg;
    TiffNumbers tiff{damaged, layoutOf(jpeg).exifSegment + 10};
    tiff.write(tiff.entry(0x8769) + 8, 4, 0x00f00000);
    return damaged;
}

QByteArray breakFrameHeader(const QByteArray& jpeg)
{
    QByteArray damaged = jpeg;
    damaged[layoutOf(jpeg).frameHeader + 4] = 3;
    return damaged;
}

QByteArray tinyFileOfHugeSize(const QByteArray& jpeg)
{
    const JpegLayout layout = layoutOf(jpeg);
    QByteArray tiny = jpeg.left(layout.scanData + 40);
    tiny.replace(layout.frameHeader + 5, 4, asBigEndian16(20000) + asBigEndian16(20000));
    return tiny;
}

QByteArray pngWithBadAncillaryCrc(const QByteArray& png)
{
    QByteArray damaged = png;
    const qsizetype type = damaged.indexOf("eXIf");
    if (type < 0)
        throw Error("the PNG file has no eXIf chunk");
    const auto length = qFromBigEndian<quint32>(damaged.constData() + type - 4);
    damaged[type + 4 + length] = char(~damaged[type + 4 + length]);
    return damaged;
}

namespace {

/// Moves the middle strip or tile, and all after it unless `onlyOne`, to the file's last byte, from where they reach
/// beyond its end.
QByteArray tiffWithStripsPastTheEnd(const QByteArray& tiff, bool onlyOne)
{
    QByteArray damaged = tiff;
    TiffNumbers numbers{damaged, 0};
    constexpr int stripOffsets = 273, tileOffsets = 324;
    const qsizetype offsets = numbers.has(stripOffsets) ? numbers.entry(stripOffsets) : numbers.entry(tileOffsets);
    const int size = numbers.read(offsets + 2, 2) == 3 ? 2 : 4;
    const quint32 strips = numbers.read(offsets + 4, 4);
    if (strips < 4)
        throw Error("the TIFF file has too few strips or tiles");
    const quint32 values = strips * size <= 4 ? offsets + 8 : numbers.read(offsets + 8, 4);
    for (quint32 strip = strips / 2; strip < (onlyOne ? strips / 2 + 1 : strips); ++strip)
        numbers.write(values + strip * size, size, quint32(tiff.size() - 1));
    return damaged;
}

} // namespace

QByteArray tiffWithStripsPastTheEnd(const QByteArray& tiff)
{
    return tiffWithStripsPastTheEnd(tiff, false);
}

QByteArray tiffWithAStripPastTheEnd(const QByteArray& tiff)
{
    return tiffWithStripsPastTheEnd(tiff, true);
}

} // namespace orvane::test
