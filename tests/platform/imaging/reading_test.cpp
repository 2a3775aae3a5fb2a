#include "platform/base/files.h"
#include "platform/imaging/exif_params.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"
#include "platform/imaging/writing.h"
#include "tests/platform/imaging/samples.h"
#include "tests/support/damaged_photos.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <thread>

#include <QRandomGenerator>

namespace orvane::test {
namespace {

using namespace imaging;
using enum FileType;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// One whole file of every format.
QList<QByteArray> wholeFiles()
{
    QList<QByteArray> files = {nefFile(),
                               cr2File(),
                               metafile(),
                               readFile(convertedPhoto("a.psd")),
                               readFile(convertedPhoto("a.ico")),
                               readFile(convertedPhoto("a.jpg", {"-interlace", "Plane"}))};
    for (const FileType type : {Jpeg, Png, Tiff, Gif, Bmp, Pcx, Tga, Pnm, Jp2, J2k})
        files << photoBytes(type, {.exif = cameraExif()});
    return files;
}

TEST(Reading, ReadsWhatAnotherProgramWrote)
{
    const struct {
        QString name;
        QString arguments;
        FileType type;
        QString depth;
        int tolerance = 0;
    } cases[] = {
        {"progressive.jpg", "-interlace Plane", Jpeg, "24位", 8},
        {"cmyk.jpg", "-colorspace CMYK -quality 100", Jpeg, "32位", 8},
        {"interlaced.png", "-interlace PNG -type TrueColor", Png, "24位"},
        {"sixteen-colours.png", "-colors 16", Png, "4位"},
        {"grey-alpha.png", "-colorspace Gray -alpha set -channel A -evaluate set 40% -depth 8", Png, "16位", 1},
        {"lzw.tif", "-compress LZW", Tiff, "24位"},
        {"deep.tif", "-depth 16 -define tiff:endian=msb", Tiff, "自定义位"},
        {"fax3.tif", "-monochrome -compress Fax", Tiff, "1位"},
        {"fax4.tif", "-monochrome -compress Group4", Tiff, "1位"},
        {"tiled.tif", "-define tiff:tile-geometry=16x16 -orient BottomLeft", Tiff, "24位"},
        {"planes.tif", "-interlace Plane", Tiff, "24位"},
        {"cmyk.tif", "-colorspace CMYK", Tiff, "32位", 2},
        {"jpeg.tif", "-compress JPEG", Tiff, "24位", 2},
        {"pages.tif", "( +clone -negate )", Tiff, "24位"},
        {"frames.gif", "( +clone -negate )", Gif, "8位"},
        {"sixteen-colours.bmp", "-colors 16", Bmp, "4位"},
        {"packed.bmp", "-colors 200 -compress RLE", Bmp, "8位"},
        {"high-colour.bmp", "-define bmp:subtype=RGB565", Bmp, "16位"},
        {"text.ppm", "-compress None", Pnm, "24位"},
        {"layers.psd", "-depth 8 ( +clone -negate )", Psd, "24位"},
        {"cmyk.psd", "-depth 8 -colorspace CMYK", Psd, "32位", 2},
        {"icon.ico", "-alpha set", Ico, "32位"},
    };
    for (const auto& [name, arguments, type, depth, tolerance] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString path = convertedPhoto(name, arguments.split(' '));
        const QImage expected =
            QImage::fromData(runProgram("convert", {path + "[0]", "-colorspace", "sRGB", "PNG32:-"}));

        const Image image = readImage(path);

        EXPECT_EQ(image.fileType, type);
        EXPECT_EQ(GetBitDepthText(image.pixelFormat), depth);
        EXPECT_EQ(image.fullSize, QSize(64, 48));
        EXPECT_LE(difference(image.pixels, expected), tolerance);
    }
}

TEST(Reading, TakesTheLargestImageOfAnIconOrCursor)
{
    QByteArray bytes =
        readFile(convertedPhoto("a.ico", {"-resize", "16x16!", "(", "+clone", "-resize", "32x32!", ")"}));
    EXPECT_EQ(decodeImage(bytes).size(), QSize(32, 32));
    bytes[2] = 2;
    const Image cursor = decodeImage(bytes);
    EXPECT_EQ(cursor.fileType, Cur);
    EXPECT_EQ(cursor.size(), QSize(32, 32));
}

TEST(Reading, TargaRowsRunEitherWay)
{
    const QByteArray header = QByteArray::fromHex("00 00 02 0000 0000 00 0000 0000 0100 0200 18");
    const QByteArray redThenBlue = QByteArray::fromHex("0000ff ff0000");
    EXPECT_EQ(decodeImage(header + '\x00' + redThenBlue).pixels.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(decodeImage(header + '\x20' + redThenBlue).pixels.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(Reading, ASetBitOfAPcxFileIsWhite)
{
    QByteArray header = QByteArray::fromHex("0a 05 01 01 0000 0000 0f00 0000 4800 4800 000000 ffffff");
    header = (header.leftJustified(65, '\0') + QByteArray::fromHex("01 0200 0100")).leftJustified(128, '\0');
    const Image image = decodeImage(header + QByteArray::fromHex("80 00"));
    EXPECT_EQ(image.pixelFormat, PixelFormat::Bits1);
    EXPECT_EQ(image.pixels.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixels.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(Reading, DrawsAMetafile)
{
    const Image image = decodeImage(metafile());
    EXPECT_EQ(image.fileType, Wmf);
    EXPECT_EQ(image.size(), QSize(72, 72));
    EXPECT_THAT(image.pixels.pixel(18, 36), IsNearColour(Qt::red));
    EXPECT_THAT(image.pixels.pixel(54, 36), IsNearColour(Qt::white));
}

TEST(Reading, DevelopsCameraRawInsteadOfShowingItsThumbnail)
{
    for (const auto& [bytes, model] : {std::pair(nefFile(), "NIKON TEST"), std::pair(cr2File(), "Canon TEST")}) {
        SCOPED_TRACE(model);
        const Image image = decodeImage(bytes);
        EXPECT_EQ(image.fileType, Raw);
        ASSERT_EQ(image.size(), QSize(96, 64));
        EXPECT_GT(qGray(image.pixels.pixel(80, 30)), qGray(image.pixels.pixel(16, 30)) + 60);
        EXPECT_EQ(ExifParams(image.exif).text(272), model);
        EXPECT_EQ(decodeImage(bytes, {.reducedFor = {40, 40}}).size(), QSize(48, 32));
    }
    EXPECT_EQ(ExifParams(decodeImage(cr2File()).exif).number(256), 90);
}

TEST(Reading, AReducedJpegStillFillsTheBox)
{
    const QByteArray bytes = photoBytes(Jpeg, {.size = {1001, 750}});
    const Image whole = decodeImage(bytes);
    for (const auto& [box, decoded] : {std::pair(QSize(200, 150), QSize(251, 188)),
                                       {{100, 100}, {126, 94}},
                                       {{502, 600}, {1001, 750}},
                                       {{5000, 5000}, {1001, 750}}}) {
        const Image image = decodeImage(bytes, {.reducedFor = box});
        EXPECT_EQ(image.size(), decoded);
        EXPECT_EQ(image.fullSize, whole.size());
        if (exceeds(whole.size(), box)) {
            EXPECT_LE(difference(fitted(image, box).pixels, fitted(whole, box).pixels), 8);
        }
    }
    EXPECT_EQ(decodeThumbnail(bytes, {100, 100}).size(), QSize(100, 74));
    EXPECT_EQ(decodeThumbnail(photoBytes(Png), {100, 100}).size(), QSize(64, 48));
}

TEST(Reading, TheBytesChooseTheFormatAndScriptsAreNeverRun)
{
    replaceFile(scratchPath("misnamed.jpg"), photoBytes(Png));
    EXPECT_EQ(readImage(scratchPath("misnamed.jpg")).fileType, Png);

    const QByteArray foreign[] = {
        "",
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>",
        "push graphic-context\nviewbox 0 0 8 8\npop graphic-context",
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 8 8\n",
        "BM <svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>",
        QByteArray::fromHex("01000000 58000000") + QByteArray(32, '\1') + " EMF" + QByteArray(44, '\0'),
        readFile(convertedPhoto("a.miff")),
    };
    for (const QByteArray& bytes : foreign) {
        for (const char* name : {"a.jpg", "a.tga", "a.svg", "a.mvg", "a.emf"}) {
            replaceFile(scratchPath(name), bytes);
            EXPECT_THROW(readImage(scratchPath(name)), UnreadableImage) << bytes.left(8).data() << name;
        }
    }
    EXPECT_THAT([] { readImage(scratchPath("missing.jpg")); }, ThrowsMessage<Error>(HasSubstr("missing.jpg")));
}

TEST(Reading, ATruncatedFileGivesItsWholeSizeAndSaysSoOrNothing)
{
    for (const QByteArray& bytes : wholeFiles()) {
        const QSize size = decodeImage(bytes).size();
        EXPECT_FALSE(tryDecodeImage(bytes.left(bytes.size() / 100))) << "type " << int(inspectImage(bytes).fileType);
        for (const int percent : {10, 50, 80}) {
            if (const auto image = tryDecodeImage(bytes.left(bytes.size() * percent / 100))) {
                EXPECT_EQ(image->size(), size);
                EXPECT_FALSE(image->damage.isEmpty()) << "type " << int(image->fileType) << " at " << percent;
            }
        }
    }
    const auto lackingEndMarker = tryDecodeImage(photoBytes(Jpeg).chopped(2));
    ASSERT_TRUE(lackingEndMarker);
    EXPECT_EQ(lackingEndMarker->damage, "");
}

/// Alike at a glance: the same at a fortieth of the size, where the blocks of a coarse picture vanish.
int coarseDifference(const QImage& a, const QImage& b)
{
    const auto small = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(16, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    return difference(small(a), small(b));
}

/// The rows before the damage are those of the whole file; the others are grey, or smeared where the decoder
/// resynchronised.
TEST(Reading, ADamagedJpegKeepsTheRowsBeforeTheDamage)
{
    const QByteArray whole = jpegWithRestarts();
    const QImage original = decodeImage(whole).pixels;
    const struct {
        const char* what;
        QByteArray bytes;
        int goodRows; ///< at least
        bool greyEnd;
    } cases[] = {
        {"cut", cutScan(whole, 0.5), 200, true},
        {"changed", changeScanBytes(whole, 0.5), 200, false},
        {"restart marker", replaceRestartMarker(whole), 200, false},
    };
    for (const auto& [what, bytes, goodRows, greyEnd] : cases) {
        const Image image = decodeImage(bytes);
        EXPECT_THAT(image.damage.toStdString(), HasSubstr("JPEG")) << what;
        EXPECT_EQ(difference(image.pixels.copy(0, 0, 640, goodRows), original.copy(0, 0, 640, goodRows)), 0) << what;
        EXPECT_GT(difference(image.pixels, original), 30) << what;
        if (greyEnd) {
            EXPECT_THAT(image.pixels.pixelColor(639, 479), IsNearColour(QColor(128, 128, 128))) << what;
        }
    }
    // A progressive file cut inside the header of a later scan keeps the scans before it: a coarse picture.
    const Image earlyScans = decodeImage(cutInLaterScanHeader(progressiveJpeg()));
    EXPECT_FALSE(earlyScans.damage.isEmpty());
    EXPECT_LT(coarseDifference(earlyScans.pixels, original), 24);

    // A scan that a file of one scan should not have costs no pixel.
    const JpegLayout layout = layoutOf(whole);
    const qsizetype scanHeader = whole.indexOf("\xff\xda", layout.frameHeader);
    QByteArray extraScan = whole;
    extraScan.insert(layout.scanEnd, whole.mid(scanHeader, layout.scanData - scanHeader) + QByteArray(8, '\0'));
    const Image withExtraScan = decodeImage(extraScan);
    EXPECT_EQ(difference(withExtraScan.pixels, original), 0);
    EXPECT_FALSE(withExtraScan.damage.isEmpty());

    // A reduced read meets the same damage, and a thumbnail shows it.
    EXPECT_FALSE(decodeImage(cutScan(whole, 0.5), {.reducedFor = {80, 60}}).damage.isEmpty());
    EXPECT_EQ(decodeThumbnail(cutScan(whole, 0.5), {80, 60}).size(), QSize(80, 60));
}

TEST(Reading, DamageIsRefusedWhereNoRowOrTooFewBytesRemain)
{
    const QByteArray whole = jpegWithRestarts();
    EXPECT_THAT([&] { decodeImage(cutScan(whole, 0.002)); }, ThrowsMessage<UnreadableImage>(HasSubstr("第一行")));
    EXPECT_THROW(decodeImage(breakFrameHeader(whole)), UnreadableImage);

    // 40 bytes of scan that declare 20000 x 20000 pixels, and a whole scan of 640 x 480 pixels that declares as many.
    QByteArray large = whole;
    large.replace(layoutOf(whole).frameHeader + 5, 4, "\x4e\x20\x4e\x20");
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(decodeImage(tinyFileOfHugeSize(whole)), UnreadableImage);
    EXPECT_THROW(decodeImage(large), UnreadableImage);
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(Reading, ADamagedPngOrTiffKeepsItsFirstRows)
{
    const Photo photo{.size = {640, 480}, .exif = cameraExif()};
    const QImage original = makePhoto(photo).pixels;
    const QByteArray png = photoBytes(Png, photo);
    const QByteArray tiff = photoBytes(Tiff, photo);

    const Image badChecksum = decodeImage(pngWithBadAncillaryCrc(png));
    EXPECT_EQ(badChecksum.damage, "");
    EXPECT_EQ(difference(badChecksum.pixels, original), 0);
    EXPECT_EQ(ExifParams(badChecksum.exif).text(271), "Acme");

    // Tiles, separate planes and inks are converted by the library, a band of strips or tiles at a time.
    const struct {
        const char* what;
        QByteArray whole;
        QByteArray damaged;
        int goodRows;
    } cases[] = {
        {"cut", png, png.first(png.size() / 2), 100},
        {"strips", tiff, tiffWithStripsPastTheEnd(tiff), 100},
        {"tiles", convertedBy(tiff, ".tif", {"-define", "tiff:tile-geometry=64x64"}), {}, 64},
        {"inks", convertedBy(tiff, ".tif", {"-colorspace", "CMYK", "-define", "tiff:rows-per-strip=32"}), {}, 96},
    };
    for (const auto& [what, whole, damagedBytes, goodRows] : cases) {
        const Image image = decodeImage(damagedBytes.isEmpty() ? tiffWithStripsPastTheEnd(whole) : damagedBytes);
        const QImage expected = decodeImage(whole).pixels;
        EXPECT_FALSE(image.damage.isEmpty()) << what;
        EXPECT_EQ(difference(image.pixels.copy(0, 0, 640, goodRows), expected.copy(0, 0, 640, goodRows)), 0) << what;
        EXPECT_THAT(image.pixels.pixelColor(639, 479), IsNearColour(QColor(128, 128, 128))) << what;
    }
    // The strips after a lost one are read as they stand, in every layout.
    for (const QByteArray& whole :
         {tiff, convertedBy(tiff, ".tif", {"-interlace", "Plane", "-define", "tiff:rows-per-strip=32"})}) {
        const QImage expected = decodeImage(whole).pixels;
        const Image image = decodeImage(tiffWithAStripPastTheEnd(whole));
        EXPECT_FALSE(image.damage.isEmpty());
        EXPECT_EQ(difference(image.pixels.copy(0, 400, 640, 80), expected.copy(0, 400, 640, 80)), 0);
        EXPECT_GT(difference(image.pixels, expected), 30);
    }

    // The EXIF data before the pixels outlast them.
    EXPECT_EQ(ExifParams(decodeImage(png.first(png.size() / 2)).exif).text(271), "Acme");

    // Each pass of an interlaced file covers the whole picture, more finely than the one before.
    const QByteArray interlaced = convertedBy(png, ".png", {"-interlace", "PNG"});
    for (const int percent : {40, 70, 95}) {
        const Image image = decodeImage(interlaced.first(interlaced.size() * percent / 100));
        EXPECT_FALSE(image.damage.isEmpty()) << percent;
        EXPECT_EQ(image.size(), original.size()) << percent;
        EXPECT_LT(coarseDifference(image.pixels, original), 24) << percent;
    }
}

TEST(Reading, TheExifBlockOfAFileWhosePixelsCannotBeRead)
{
    const QByteArray jpeg = breakFrameHeader(jpegWithRestarts());
    replaceFile(scratchPath("帧头损坏.jpg"), jpeg);
    EXPECT_EQ(ExifParams(readExifBlock(scratchPath("帧头损坏.jpg"))).text(271), "Acme");
    QByteArray strayBytes = jpegWithRestarts();
    strayBytes.insert(layoutOf(strayBytes).exifSegment, "\x12\x34\xff");
    EXPECT_EQ(ExifParams(decodeImage(strayBytes).exif).text(271), "Acme");
    replaceFile(scratchPath("不是图像.jpg"), "not an image at all");
    EXPECT_TRUE(readExifBlock(scratchPath("不是图像.jpg")).isEmpty());
}

TEST(Reading, DamagedBytesNeverCrash)
{
    QRandomGenerator random(1);
    for (const QByteArray& whole : wholeFiles()) {
        for (int round = 0; round < 25; ++round) {
            QByteArray bytes = whole;
            for (int change = 0; change < 3; ++change)
                bytes[random.bounded(round % 2 ? std::min<qsizetype>(200, bytes.size()) : bytes.size())] =
                    char(random.generate());
            if (const auto image = tryDecodeImage(bytes)) {
                EXPECT_FALSE(image->isNull());
                ExifParams(image->exif).number(33434);
            }
        }
    }
}

TEST(Reading, RefusesMoreThanFourHundredMegapixelsFromTheHeader)
{
    QByteArray jpeg = photoBytes(Jpeg);
    jpeg.replace(jpeg.indexOf("\xff\xc0") + 5, 4, "\x4e\x21\x4e\x21"); // 20001 x 20001
    EXPECT_THAT([&] { decodeImage(jpeg); }, ThrowsMessage<UnreadableImage>(HasSubstr("图像过大")));

    QByteArray bmp = photoBytes(Bmp);
    bmp.replace(18, 8, QByteArray::fromHex("214e0000 214e0000"));
    EXPECT_THROW(inspectImage(bmp), UnreadableImage);
    EXPECT_THROW(inspectImage("P6 20001 20001 255\n"), UnreadableImage);
}

TEST(Reading, LoadsAScanOfAHundredMegapixels)
{
    QImage scan(20000, 5000, QImage::Format_Grayscale8);
    scan.fill(200);
    for (const FileType type : {Jpeg, Tiff}) {
        const Image back = decodeImage(encodeImage(Image::fromPixels(scan), type));
        ASSERT_EQ(back.size(), scan.size());
        EXPECT_THAT(back.pixels.pixel(19999, 4999), IsNearColour(qRgb(200, 200, 200)));
    }
}

TEST(Reading, ManyThreadsReadAndWriteAtOnce)
{
    const QList<QByteArray> files = wholeFiles();
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&] {
            for (const QByteArray& bytes : files) {
                const Image image = decodeImage(bytes);
                EXPECT_EQ(difference(decodeImage(encodeImage(image, Tiff)).pixels, image.pixels), 0);
            }
        });
    }
}

TEST(FileTypes, StoredExtensionsAreTheFourteenAndNamesKnowMore)
{
    for (int number = 1; number <= 14; ++number)
        EXPECT_EQ(GetImgFileType(GetImgFileExt(FileType(number)).toUpper()), FileType(number));
    EXPECT_EQ(GetImgFileType(".jpeg"), Unknown);
    EXPECT_EQ(GetImgFileExt(Raw), "");
    EXPECT_EQ(fileTypeOfName("200805\\a.b.JPEG"), Jpeg);
}

} // namespace
} // namespace orvane::test
