#include "imagemeta/exif_formatter.h"
#include "tests/support/basics.h"

namespace orvane::test {
namespace {

using namespace imagemeta;

TEST(ExifFormatter, ShowsEachKindOfValue)
{
    struct Case {
        quint16 tag;
        QString raw;
        QString shown;
        IFDType directory = IFDType::Exif;
    };
    const Case cases[] = {
        {259, "7", "JPEG"},
        {259, "99", "99"},
        {262, "x", "x"},
        {37385, "95", "闪光灯闪烁, 自动闪光模式, 检测到反射光, 消除红眼模式 "},
        {282, "1/3", "0.333333333333333"},
        {282, "0/0", "0/0"},
        {282, "1/3,5/6", "1/3,5/6"},
        {33434, "10/2000", "1/200秒"},
        {33434, "3/2", "3/2秒"},
        {33434, "0/0", "0/0秒"},
        {33437, "28/10", "f/2.8"},
        {37377, "7/1", "1/125秒"},
        {37377, "11/1", "11/1"},
        {37377, "-2/1", "-2/1"},
        {37378, "5/2", "f/2"},
        {37378, "7/2", "f/4"},
        {37380, "-1/3", "-0.33"},
        {37380, "-1/1000", "0.00"},
        {37381, "3/1", "f/2.8"},
        {37381, "99999/1", "99999/1"},
        {37382, "0/0", "未知"},
        {37382, "5/2", "2.5米"},
        {41989, "0", "未知"},
        {41989, "35", "35mm"},
        {530, "2,1", "水平取样：图像宽度是参考图像的一半，垂直取样：图像高度和参考图像相等"},
        {530, "3,2", "3,2，垂直取样：图像高度是参考图像的一半"},
        {530, "2", "2"},
        {6, "1234/10", "123.4米", IFDType::Gps},
        {6, "12", "12米", IFDType::Gps},
        {10, "3", "3维测量", IFDType::Gps},
        {12, "k", "k", IFDType::Gps},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatExifTag({.tag = c.tag, .valueStr = c.raw, .ifdType = c.directory}).valueShow, c.shown) << c.tag;
}

TEST(ExifFormatter, DecodesBytesOnlyOfTheRightTypeAndCount)
{
    const std::tuple<quint16, QString, QString> cases[] = {
        {36864, "30 32 32 30", "2.2"},
        {36864, "00 00 00 00", "00 00 00 00"},
        {37121, "01 02 03 00", "YCbCr"},
        {37121, "00 00 00 00", "未知"},
        {41728, "03", "DSC(Digital Still Camera)"},
        {41728, "02", "02"},
        {41728, "03 00 00 00", "03 00 00 00"},
        {41729, "01", "直接摄影"},
    };
    for (const auto& [tag, raw, shown] : cases) {
        const quint32 count = raw.count(' ') + 1;
        EXPECT_EQ(FormatExifTag({tag, ValueType::Undefined, count, raw}).valueShow, shown);
        EXPECT_EQ(FormatExifTag({tag, ValueType::Ascii, count, raw}).valueShow, raw);
    }
}

TEST(ExifFormatter, GivesEachLabelledTagANameAndAnOrderOfItsOwn)
{
    QMap<int, QString> names;
    for (const IFDType directory : {IFDType::Main, IFDType::Gps, IFDType::Interoperability, IFDType(4)}) {
        for (int tag = 0; tag <= 65535; ++tag) {
            if (const ExifEntry entry = FormatExifTag({.tag = quint16(tag), .ifdType = directory});
                !entry.tagName.isEmpty())
                names[entry.showOrd] += entry.tagName;
        }
    }
    EXPECT_EQ(names.size(), 119);
    EXPECT_EQ(names[101] + names[601] + names[731], "设备制造商互用性索引GPS测量修正");
    EXPECT_EQ(FormatExifTag({.tag = 31, .valueStr = "5", .ifdType = IFDType::Gps}), (ExifEntry{31, "", "5", 732}));
}

} // namespace
} // namespace orvane::test
