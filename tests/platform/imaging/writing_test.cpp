#include "platform/base/files.h"
#include "platform/imaging/operations.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/writing.h"
#include "tests/platform/imaging/samples.h"

#include <QColorSpace>

namespace orvane::test {
namespace {

using namespace imaging;
using enum FileType;

Image translucent()
{
    QImage pixels = makePhoto().pixels.convertToFormat(QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgba(0, 0, 0, 0));
    pixels.setPixel(1, 0, qRgba(10, 20, 30, 128));
    return Image::fromPixels(pixels);
}

TEST(Writing, EveryFormatGivesBackItsPixelsAndDepth)
{
    const Image colour = makePhoto({.size = {61, 47}});
    const Image greys = grey(colour);
    const Image bits = thresholded(colour, 100);
    const Image palette = Image::fromPixels(colour.pixels.convertToFormat(QImage::Format_Indexed8));
    const struct {
        QString name;
        FileType type;
        Image image;
        QString depth;
        WriteOptions options = {};
        int tolerance = 0;
    } cases[] = {
        {"colour.jpg", Jpeg, colour, "24位", {}, 12},
        {"progressive.jpg", Jpeg, colour, "24位", {.jpegQuality = 100, .progressiveJpeg = true}, 4},
        {"grey.jpg", Jpeg, greys, "8位", {}, 4},
        {"colour.png", Png, colour, "24位"},
        {"grey.png", Png, greys, "8位"},
        {"bits.png", Png, bits, "1位"},
        {"negative.png", Png, negative(bits), "1位"},
        {"palette.png", Png, palette, "8位"},
        {"alpha.png", Png, translucent(), "32位"},
        {"lzw.tif", Tiff, colour, "24位"},
        {"plain.tif", Tiff, greys, "8位", {.tiffCompression = TiffCompression::None}},
        {"packed.tif", Tiff, palette, "8位", {.tiffCompression = TiffCompression::PackBits}},
        {"alpha.tif", Tiff, translucent(), "32位", {.tiffCompression = TiffCompression::Deflate}},
        {"fax.tif", Tiff, bits, "1位", {.tiffCompression = TiffCompression::Fax}},
        {"not-fax.tif", Tiff, colour, "24位", {.tiffCompression = TiffCompression::Fax}},
        {"colour.gif", Gif, colour, "8位", {}, 32},
        {"palette.gif", Gif, palette, "8位"},
        {"bits.gif", Gif, bits, "1位"},
        {"colour.bmp", Bmp, colour, "24位"},
        {"grey.bmp", Bmp, greys, "8位"},
        {"bits.bmp", Bmp, bits, "1位"},
        {"os2.bmp", Bmp, colour, "24位", {.os2Bitmap = true}},
        {"colour.pcx", Pcx, colour, "24位"},
        {"palette.pcx", Pcx, palette, "8位"},
        {"bits.pcx", Pcx, bits, "24位"},
        {"colour.tga", Tga, colour, "24位"},
        {"alpha.tga", Tga, translucent(), "32位"},
        {"grey.tga", Tga, greys, "8位"},
        {"colour.pxm", Pnm, colour, "24位"},
        {"bits.pxm", Pnm, bits, "1位"},
        {"grey.ppm", Pnm, greys, "24位"},
        {"grey.pgm", Pnm, greys, "8位"},
        {"grey.pbm", Pnm, greys, "1位", {}, 128},
        {"colour.jp2", Jp2, colour, "24位"},
        {"grey.jp2", Jp2, greys, "8位"},
        {"colour.J2K", J2k, colour, "24位"},
    };
    for (const auto& [name, type, image, depth, options, tolerance] : cases) {
        SCOPED_TRACE(name.toStdString());
        writeImage(image, scratchPath(name), options);

        const Image back = decodeImage(readFile(scratchPath(name)));

        EXPECT_EQ(back.fileType, type);
        EXPECT_EQ(GetBitDepthText(back.pixelFormat), depth);
        EXPECT_LE(difference(back.pixels, image.pixels), tolerance);
        EXPECT_EQ(back.exif, QByteArray());
    }
    EXPECT_EQ(exiftool({"-BMPVersion"}, scratchPath("os2.bmp")), QStringList{"OS/2 V1"});
    EXPECT_EQ(exiftool({"-Compression"}, scratchPath("fax.tif")), QStringList{"T6/Group 4 Fax"});
    EXPECT_THAT(exiftool({"-EncodingProcess"}, scratchPath("progressive.jpg")).value(0), BeginsWith("Progressive"));
}

TEST(Writing, SixteenBitChannelsSurviveACropAndACopy)
{
    QImage colour(9, 7, QImage::Format_RGBX64), greys(9, 7, QImage::Format_Grayscale16);
    colour.fill(QColor::fromRgba64(0x1234, 0x5678, 0x9abc));
    colour.setPixelColor(3, 2, QColor::fromRgba64(1, 2, 3));
    greys.fill(0x1234);
    for (const FileType type : {Tiff, Png, Pnm, Jp2}) {
        for (const auto& [pixels, depth] : {std::pair(colour, "自定义位"), std::pair(greys, "16位")}) {
            SCOPED_TRACE(GetImgFileExt(type).toStdString() + depth);
            const Image part = cropped(Image::fromPixels(pixels), {1, 1, 5, 5});
            const Image back = decodeImage(encodeImage(part, type));
            EXPECT_EQ(back.pixels, part.pixels);
            EXPECT_EQ(GetBitDepthText(back.pixelFormat), depth);
        }
    }
}

TEST(Writing, TransparencyLiesOnWhiteWhereTheFormatHasNone)
{
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(qRgba(0, 0, 0, 0));
    for (const FileType type : {Jpeg, Bmp, Pcx, Pnm})
        EXPECT_THAT(decodeImage(encodeImage(Image::fromPixels(pixels), type)).pixels.pixel(8, 8),
                    IsNearColour(Qt::white));
}

TEST(Writing, KeepsResolutionAndColourProfile)
{
    Image scan = makePhoto();
    scan.pixels.setDotsPerMeterX(11811); // 300 dots per inch
    scan.pixels.setDotsPerMeterY(11811);
    scan.colourProfile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    for (const FileType type : {Jpeg, Tiff, Png}) {
        SCOPED_TRACE(int(type));
        const Image back = decodeImage(encodeImage(negative(scan), type));
        EXPECT_EQ(back.pixels.dotsPerMeterX(), 11811);
        EXPECT_TRUE(back.colourProfile == scan.colourProfile);
        EXPECT_TRUE(decodeImage(encodeImage(grey(scan), type)).colourProfile.isEmpty());
    }
}

TEST(Writing, QualityOptionsMakeFilesSmaller)
{
    const Image photo = dithered(makePhoto({.size = {256, 256}}));
    EXPECT_LT(encodeImage(photo, Jpeg, {.jpegQuality = 20}).size(), encodeImage(photo, Jpeg).size());
    EXPECT_LT(encodeImage(photo, Jp2, {.jpeg2000Ratio = 40}).size(), encodeImage(photo, Jp2).size() / 2);
}

TEST(Writing, AFailureLeavesTheFileAsItWas)
{
    for (const char* name : {"a.psd", "a.nef", "a.ico", "a.txt", "a"}) {
        replaceFile(scratchPath(name), "old");
        EXPECT_THROW(writeImage(makePhoto(), scratchPath(name)), Error);
        EXPECT_EQ(readFile(scratchPath(name)), "old");
    }
    EXPECT_THROW(writeImage({}, scratchPath("empty.jpg")), Error);
    EXPECT_THROW(writeImage(makePhoto({.size = {70000, 1}}), scratchPath("wide.jpg")), Error);
    EXPECT_FALSE(QFile::exists(scratchPath("empty.jpg")) || QFile::exists(scratchPath("wide.jpg")));
}

} // namespace
} // namespace orvane::test
