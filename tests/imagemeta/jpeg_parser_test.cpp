#include "imagemeta/exif_stream.h"
#include "imagemeta/jpeg_exif_parser.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "tests/imagemeta/exif_bytes.h"

namespace orvane::test {
namespace {

using namespace imagemeta;
using namespace testing;

constexpr quint16 exifPointer = 34665;
constexpr quint16 gpsPointer = 34853;

/// Every entry as "directory:tag=value", and then the parser's result.
QStringList parsed(const QByteArray& file)
{
    ExifRawDoc entries;
    const bool whole = ParseJpegExif(fileWith(file), entries);
    QStringList lines;
    for (const RawEntry& entry : entries)
        lines << QString("%1:%2=%3").arg(int(entry.ifdType)).arg(entry.tag).arg(entry.valueStr);
    return lines << (whole ? "whole" : "broken");
}

TEST(ExifStream, ReadsAcrossItsWindowInBothByteOrdersAndStopsAtTheEnds)
{
    TmdExifStream stream(fileWith(QByteArray(1023, 0) + QByteArray::fromHex("12345678")));
    stream.SetPosition(1023);
    EXPECT_EQ(stream.ReadDWord(), 0x12345678u);
    stream.SetPosition(1023);
    stream.setBigEndian(false);
    EXPECT_EQ(stream.ReadDWord(), 0x78563412u);

    for (const qint64 outside : {1027, -1, 100000}) {
        stream.SetPosition(outside);
        EXPECT_THAT([&] { stream.ReadByte(); }, ThrowsMessage<Error>("Out of bounds"));
        EXPECT_EQ(stream.position(), outside);
    }

    stream.SetPosition(12);
    stream.markTiffHeader();
    stream.SetPosition(65547);
    EXPECT_THAT([&] { stream.SetPosition(65548); }, ThrowsMessage<Error>("Exif section out of bounds"));
}

TEST(JpegParser, WritesEachValueTypeAsText)
{
    constexpr quint32 values = 8 + 6 + 12 * 12;
    const QByteArray content = directory({
                                   {1, 1, 3, 0x00FF0201},
                                   {2, 2, 4, 0x00420A41},
                                   {3, 3, 2, 0x00010002},
                                   {4, 3, 3, values},
                                   {5, 4, 0, 0xFFFFFFFF},
                                   {6, 9, 1, 0xFFFFFFFF},
                                   {7, 9, 2, values},
                                   {8, 5, 1, values},
                                   {9, 10, 1, values},
                                   {10, 7, 5, values},
                                   {11, 2, 7, values + 8},
                                   {12, 2, 6, values + 15},
                               })
                               + QByteArray::fromHex("feffffff 03000000") + QByteArray("春游", 7)
                               + toGb18030(u"天安门");

    EXPECT_THAT(parsed(jpegWith(content)),
                ElementsAre("0:1=1,2,255", "0:2=AB", "0:3=2,1", "0:4=65534,65535,3", "0:5=4294967295", "0:6=-1",
                            "0:7=-2,3", "0:8=4294967294/3", "0:9=-2/3", "0:10=FE FF FF FF 03", "0:11=春游",
                            "0:12=天安门", "whole"));
}

TEST(JpegParser, ReadsDepthFirstAndKeepsATagOnceInItsNumberSpace)
{
    const QByteArray content = directory({{282, 4, 1, 300}, {exifPointer, 4, 1, 50}, {gpsPointer, 4, 1, 110}}, 128)
                               + directory({{282, 4, 1, 1}, {40965, 4, 1, 92}, {41986, 4, 1, 2}}) // Exif, at 50
                               + directory({{1, 2, 1, 'R'}})                     // interoperability, at 92
                               + directory({{1, 2, 1, 'N'}})                     // GPS, at 110
                               + directory({{282, 4, 1, 72}, {513, 4, 1, 900}}); // thumbnail, at 128

    EXPECT_THAT(parsed(jpegWith(content)),
                ElementsAre("0:282=300", "3:1=R", "1:41986=2", "2:1=N", "0:513=900", "whole"));
}

TEST(JpegParser, SurvivesDamagedDirectories)
{
    const Field good{274, 3, 1, 1};
    const Field later{296, 3, 1, 2};
    const std::tuple<const char*, QByteArray, QStringList> cases[] = {
        {"no entries", directory({}), {"whole"}},
        {"unknown type", directory({good, {300, 8, 1, 0}, later}), {"0:274=1", "broken"}},
        {"chain too far", directory({good}, 65536), {"0:274=1", "broken"}},
        {"value too far", directory({good, {300, 5, 1, 0xFFFFFFF8}}), {"0:274=1", "broken"}},
        {"count beyond the file", directory({good, {300, 5, 0xFFFFFFFF, 8}}), {"0:274=1", "broken"}},
        {"chain in a circle", directory({good}, 8), {"0:274=1", "whole"}},
        {"its own sub-directory", directory({{exifPointer, 4, 1, 8}, good}), {"0:274=1", "whole"}},
        {"fault in a sub-directory",
         directory({{exifPointer, 4, 1, 38}, later}) + directory({good, {300, 11, 1, 0}, {301, 3, 1, 0}}),
         {"1:274=1", "0:296=2", "whole"}},
    };
    for (const auto& [what, content, expected] : cases)
        EXPECT_THAT(parsed(jpegWith(content)), ElementsAreArray(expected)) << what;
}

TEST(JpegParser, DoesNotLetForgedEntriesMultiplyTheFile)
{
    QList<Field> fields;
    for (quint16 tag = 1; tag <= 5000; ++tag)
        fields.append({tag, 7, 200'000, 8});

    EXPECT_THAT(parsed(jpegWith(directory(fields) + QByteArray(200'000, 0))), SizeIs(Lt(5)));
}

TEST(JpegParser, FindsNothingInOtherFilesAndThrowsForTruncatedOnes)
{
    const QByteArray good = jpegWith(directory({{274, 3, 1, 1}}));
    const QByteArray otherApp1First = QByteArray::fromHex("ffd8 ffe1 0006") + "http" + good.sliced(2);
    for (const QByteArray& file : {QByteArray(), QByteArray("GIF89a"), QByteArray::fromHex("ffd8 ffe0 0002 ffd9"),
                                   otherApp1First, QByteArray(good).replace("II", "XX"), good.chopped(15)})
        EXPECT_THAT(parsed(file), ElementsAre("broken")) << file.toHex().constData();

    EXPECT_THAT([&] { parsed(good.first(20)); }, ThrowsMessage<Error>("Out of bounds"));
    ExifRawDoc entries;
    EXPECT_THROW(ParseJpegExif(scratchPath("missing.jpg"), entries), Error);
}

} // namespace
} // namespace orvane::test
