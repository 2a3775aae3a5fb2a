#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/imaging/exif_params.h"
#include "platform/imaging/operations.h"
#include "platform/imaging/reading.h"
#include "platform/imaging/resampling.h"
#include "platform/imaging/writing.h"
#include "tests/platform/imaging/samples.h"

namespace orvane::test {
namespace {

using namespace imaging;
using testing::ElementsAre;
using testing::IsEmpty;

QString tagged(const QString& path, const QStringList& assignments)
{
    exiftool(QStringList{"-overwrite_original", "-q"} + assignments, path);
    return path;
}

TEST(ExifParameters, ComeFromEveryFormatThatCarriesThemInBothByteOrders)
{
    for (const QString name : {"a.jpg", "a.tif", "a.png", "a.psd", "a.jp2"}) {
        for (const QString order : {"II", "MM"}) {
            SCOPED_TRACE((name + order).toStdString());
            const QString path =
                convertedPhoto(name, {"-define", order == "II" ? "tiff:endian=lsb" : "tiff:endian=msb"});
            EXPECT_FALSE(ExifParams(readImage(path).exif).hasData());
            tagged(path, {"-ExifByteOrder=" + order, "-EXIF:Make=相机厂  ", "-EXIF:ExposureTime=1/200",
                          "-EXIF:ExposureCompensation=-0.5", "-EXIF:Flash#=0", "-EXIF:ISO=100 200",
                          "-EXIF:FileSource#=3", "-EXIF:ExifVersion=0220", "-EXIF:DigitalZoomRatio=undef",
                          "-EXIF:UserComment=春游 2008", "-EXIF:GPSLatitude=10"});

            const ExifParams exif(readImage(path).exif);

            ASSERT_TRUE(exif.hasData());
            EXPECT_EQ(exif.text(271), "相机厂");
            EXPECT_EQ(exif.text(36864), "0220");
            EXPECT_EQ(exif.number(33434), 0.005);
            EXPECT_EQ(exif.number(37380), -0.5);
            EXPECT_EQ(exif.number(34855), 100);
            EXPECT_EQ(exif.number(41728), 3);
            EXPECT_EQ(exif.userCommentCode(), "UNICODE");
            EXPECT_EQ(exif.userComment(), "春游 2008");
            EXPECT_EQ(exif.number(37385), 0) << "a flash that did not fire is a value";
            EXPECT_EQ(exif.number(37383), std::nullopt) << "absent";
            EXPECT_EQ(exif.number(41988), std::nullopt) << "0/0";
            EXPECT_EQ(exif.number(2), std::nullopt) << "GPS tags have numbers of their own";
        }
    }
}

TEST(ExifParameters, ReadTextInTheChineseCodePageAndSurviveADamagedBlock)
{
    QByteArray block = makePhoto({.exif = {{"Exif.Image.ImageDescription", "12345678"}}}).exif;
    EXPECT_EQ(ExifParams(block.replace("12345678", toGb18030(u"会议照片"))).text(270), "会议照片");
    EXPECT_FALSE(ExifParams("no TIFF structure").hasData());
}

TEST(ExifInCopies, IsCarriedOverWithSizeAndOrientationCorrected)
{
    const QString source = tagged(writePhoto(scratchPath("source.jpg"), {.exif = cameraExif()}),
                                  {"-ExifImageWidth=64", "-ExifImageHeight=48", "-Orientation#=6", "-GPSLatitude=10.5",
                                   "-ThumbnailImage<=" + writePhoto(scratchPath("thumbnail.jpg"))});
    const QStringList shown = {"-n",           "-EXIF:Model",     "-ExposureTime",
                               "-GPSLatitude", "-ExifImageWidth", "-ExifImageHeight",
                               "-Orientation", "-ThumbnailImage"};
    const Image shrunk = fitted(readImage(source), {32, 32});

    for (const QString extension : {".jpg", ".tif", ".png", ".jp2"}) {
        SCOPED_TRACE(extension.toStdString());
        const QString copy = scratchPath("copy" + extension);
        writeImage(shrunk, copy);
        EXPECT_THAT(exiftool(shown, copy), ElementsAre("Field 7", "0.005", "10.5", "32", "24", "6"));

        writeImage(rotated(readImage(copy), -90, Antialiasing::On), scratchPath("turned.jpg"));
        EXPECT_THAT(exiftool(shown, scratchPath("turned.jpg")),
                    ElementsAre("Field 7", "0.005", "10.5", "24", "32", "1"));

        writeImage(shrunk, copy, {.keepExif = false});
        EXPECT_THAT(exiftool(shown, copy), IsEmpty());
    }
}

TEST(ExifInCopies, AnOverlongMakerNoteDoesNotCostTheOtherTags)
{
    ExifTags tags = cameraExif();
    tags["Exif.Photo.MakerNote"] = QString("7 ").repeated(60000);
    tags["Exif.Image.ImageDescription"] = QString(10000, 'x');
    const Image photo = decodeImage(photoBytes(FileType::Tiff, {.exif = tags}));
    EXPECT_EQ(ExifParams(decodeImage(encodeImage(photo, FileType::Jpeg)).exif).text(272), "Field 7");
}

} // namespace
} // namespace orvane::test
