#include "imagemeta/library_exif.h"
#include "imagemeta/stored_exif.h"
#include "platform/imaging/reading.h"
#include "tests/imagemeta/exif_bytes.h"
#include "tests/support/photos.h"

namespace orvane::test {
namespace {

using namespace imagemeta;
using namespace testing;

QStringList linesOf(const ExifShowDoc& entries)
{
    QStringList lines;
    for (const ExifEntry& entry : entries)
        lines << QString("%1 %2=%3").arg(entry.showOrd).arg(entry.tagName, entry.valueShow);
    return lines;
}

/// A photograph whose EXIF data another program wrote, in the byte order "II" or "MM".
QString taggedPhoto(const QString& name, const QString& byteOrder)
{
    const QString path = writePhoto(scratchPath(name));
    runProgram("exiftool", {"-n",
                            "-ExifByteOrder=" + byteOrder,
                            "-Make=Acme",
                            "-Model=Field 7",
                            "-ImageDescription=春游",
                            "-DateTimeOriginal=2008:05:30 15:56:01",
                            "-ExposureTime=0.005",
                            "-FNumber=2.8",
                            "-ISO=100",
                            "-ExposureCompensation=-0.3333",
                            "-ExifIFD:Flash=25",
                            "-FocalLength=7.1",
                            "-ExifVersion=0220",
                            "-FileSource=3",
                            "-UserComment=picnic",
                            "-InteropIndex=R98",
                            "-GPSLatitudeRef=N",
                            "-GPSLatitude=39.5",
                            "-GPSAltitude=123.4",
                            path});
    return path;
}

const QStringList bothWays{
    "101 设备制造商=Acme",
    "102 设备型号=Field 7",
    "201 图像描述=春游",
    "407 原始时间=2008:05:30 15:56:01",
    "401 曝光时间=1/200秒",
    "402 光圈(F)值=f/2.8",
    "405 ISO速率=ISO 100",
    "417 曝光补偿=-0.33",
    "422 闪光灯=闪光灯闪烁, 自动闪光模式",
    "423 焦距=7.1mm",
    "501 Exif版本=2.2",
    "506 文件来源=DSC(Digital Still Camera)",
};

TEST(StoredExif, AJpegFileGivesTheSameEntriesInBothByteOrders)
{
    const QStringList little = linesOf(storedExifOfJpegFile(taggedPhoto("little.jpg", "II")).value());
    const QStringList big = linesOf(storedExifOfJpegFile(taggedPhoto("big.jpg", "MM")).value());

    EXPECT_THAT(big, ElementsAreArray(little));
    EXPECT_THAT(little, IsSupersetOf(bothWays
                                     + QStringList{"601 互用性索引=R98", "702 GPS纬度半球=N",
                                                   "703 GPS纬度=39/1,30/1,0/1", "707 GPS海拔=123.4米"}));
}

TEST(StoredExif, AnImageOfAnyFormatGivesWhatItCarriesAndNothingMore)
{
    for (const auto& [name, byteOrder] :
         {std::pair{"a.jpeg", "II"}, {"b.jpeg", "MM"}, {"c.tif", "II"}, {"d.png", "MM"}}) {
        const QStringList lines = linesOf(storedExifOfImage(imaging::readImage(taggedPhoto(name, byteOrder))).value());
        EXPECT_THAT(lines, IsSupersetOf(bothWays + QStringList{"504 用户注释=picnic", "505 用户注释编码=ASCII"}))
            << name;
        EXPECT_THAT(lines, Each(Not(AnyOf(HasText("GPS"), HasText("镜头光圈"), HasText("白平衡"))))) << name;
    }
}

TEST(StoredExif, NothingIsStoredWithoutDataOrAfterAFault)
{
    const QString plain = writePhoto(scratchPath("plain.jpg"));
    EXPECT_FALSE(storedExifOfJpegFile(plain));
    EXPECT_FALSE(storedExifOfImage(imaging::readImage(plain)));
    EXPECT_FALSE(storedExifOfJpegFile(fileWith(jpegWith(directory({{274, 3, 1, 1}}, 70000)))));

    const QByteArray unknownAndEmpty = directory({{300, 3, 1, 1}, {271, 2, 1, 0}, {274, 3, 1, 6}});
    EXPECT_THAT(linesOf(storedExifOfJpegFile(fileWith(jpegWith(unknownAndEmpty))).value()),
                ElementsAre("108 图像方向=右、顶"));
}

TEST(LibraryExif, ShowsEachKindOfNumberAmongItsSixtyOneEntries)
{
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"Photo.ApertureValue", "5/1", {"415 镜头光圈=f/5.7"}},
        {"Photo.ShutterSpeedValue", "69/10", {"414 快门速度=1/125秒"}},
        {"Photo.ShutterSpeedValue", "11/1", {}},
        {"Photo.ExposureTime", "3/10", {"401 曝光时间=1/3秒"}},
        {"Photo.ExposureTime", "1/2", {"401 曝光时间=1/2秒"}},
        {"Photo.ExposureTime", "6/10", {"401 曝光时间=0.6秒"}},
        {"Photo.ExposureTime", "2/1", {"401 曝光时间=2秒"}},
        {"Photo.ExposureTime", "0/1", {}},
        {"Photo.BrightnessValue", "12345/10", {"416 亮度=1,234.50"}},
        {"Photo.SubjectDistance", "0/1", {"419 目标距离=0米"}},
        {"Photo.FocalLengthIn35mmFilm", "0", {"439 等同35mm胶片的焦距=未知"}},
        {"Photo.ColorSpace", "2", {}},
        {"Image.XResolution", "0/1", {}},
        {"Image.WhitePoint", "313/1000 329/1000", {"123 白点渲染=0.313"}},
    };
    for (const auto& [key, value, expected] : cases) {
        const imaging::Image image = makePhoto({.exif = {{"Exif." + key, value}}});
        ExifShowDoc entries;
        EXPECT_TRUE(GetExifFromIEParams(imaging::ExifParams(image.exif), entries));
        EXPECT_EQ(entries.size(), 61u);
        EXPECT_THAT(linesOf(storedExifOfImage(image).value()), ElementsAreArray(expected)) << qPrintable(key);
    }
}

TEST(LibraryExif, RefusesAnApertureTooLargeToShow)
{
    EXPECT_THROW(storedExifOfImage(makePhoto({.exif = {{"Exif.Photo.ApertureValue", "99999/1"}}})), Error);
}

} // namespace
} // namespace orvane::test
