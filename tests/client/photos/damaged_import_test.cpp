// A folder of damaged photographs through the batch import, with shrinking and the JPEG option on: what each record
// keeps of what its file still holds.
#include "client/core/common/globals.h"
#include "platform/base/files.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/damaged_photos.h"
#include "tests/support/photos.h"

#include <QDir>

namespace orvane::test {
namespace {

using namespace testing;
using enum imaging::FileType;

/// What a record got from its file.
struct Outcome {
    QString size; ///< the archive copy's PicSize
    bool preview = false;
    int histogram = 0;   ///< rows of ImgHis
    int exif = 0;        ///< rows of PhotoExif
    QString date;        ///< PicDate
    bool source = false; ///< the archive copy is the source byte for byte
    bool listed = false; ///< the failure list names it as taken in damaged

    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend void PrintTo(const Outcome& outcome, std::ostream* out)
    {
        *out << "size " << (outcome.size.isEmpty() ? "-" : outcome.size.toStdString()) << ", preview "
             << (outcome.preview ? "yes" : "no") << ", histogram " << outcome.histogram << ", exif " << outcome.exif
             << ", date " << outcome.date.toStdString() << ", source " << (outcome.source ? "kept" : "changed")
             << ", listed " << (outcome.listed ? "yes" : "no");
    }
};

constexpr auto fileDate = "2019.01.02";
constexpr auto takenTest = "2008.05.30";   // of `cameraExif()`
constexpr auto takenCamera = "2020.08.27"; // of the camera photograph

struct Case {
    const char* name;
    QByteArray bytes;
    Outcome outcome;
};

class DamagedImport : public ClientTest {
protected:
    DamagedImport()
    {
        server.execute("update DocPreviewParam set pGenNailImg=1,pImgW=80,pImgH=60");
        server.execute("delete from PhotoShrink");
        server.execute("insert into PhotoShrink(ID,ImgW,ImgH,IsShrink) values(1,320,240,1)");
    }

    /// Imports the folder with the JPEG option on. Gives the lines of the failure list.
    QStringList importFolder()
    {
        user.onDialog("FormSeleDlg", [this](QWidget& dialog) {
            enter(dialog, "edUserSeleDir", folder);
            click(dialog, "CheckJPEG");
            click(dialog, "OKBtn");
        });
        user.answer(Answer::Yes);
        click(main(), "ItemReadBump");
        user.takeShown();
        return user.openedFiles().isEmpty() ? QStringList() : readTextLines(user.openedFiles().last());
    }

    Outcome outcomeOf(const QString& title, const QByteArray& source, const QStringList& failures)
    {
        const QVariant record = server.value(Sql("select ID from Doc where Title=?", title));
        const auto rows = [&](const char* table) { return int(server.count(table, equals("DocID", record))); };
        const RowPacket copy = server.select(
            Sql("select PicSize,PhotoFile from DocAttrib where DocID=? and Property=?", record, client::ArchiveCopy));
        const bool listed = std::ranges::any_of(
            failures, [&](const QString& line) { return line.startsWith(title + '.') && line.contains("已损坏"); });
        return {.size = copy.value(0, u"PicSize").toString(),
                .preview = server.count("DocAttrib", allOf({equals("DocID", record), equals("Property", "预览")})) > 0,
                .histogram = rows("ImgHis"),
                .exif = rows("PhotoExif"),
                .date = displayText(server.value(Sql("select PicDate from Doc where ID=?", record))),
                .source = readFile(server.storedPath(copy.value(0, u"PhotoFile").toString())) == source,
                .listed = listed};
    }

    const QString folder = ensureFolder(scratchPath("受损照片"));
};

TEST_F(DamagedImport, KeepsWhatEachFileStillHolds)
{
    const QByteArray jpeg = jpegWithRestarts();
    const QByteArray camera = cameraPhotograph();
    const QByteArray png = photoBytes(Png, {.size = {640, 480}, .exif = cameraExif()});
    const QByteArray tiff = photoBytes(Tiff, {.size = {640, 480}, .exif = cameraExif()});
    const QByteArray interlaced = convertedBy(png, ".png", {"-interlace", "PNG"});
    const QByteArray cutInterlaced = interlaced.first(interlaced.size() * 7 / 10);
    const QByteArray tiled = convertedBy(tiff, ".tif", {"-define", "tiff:tile-geometry=64x64"});
    // The archive copy of a whole photograph is shrunk to 320 x 240, and one that is no JPEG becomes one.
    const Outcome whole{"320*240", true, 14, 7, takenTest, false, false};
    const Outcome damaged{"640*480", true, 14, 7, takenTest, true, true};
    const Outcome noPicture{"", false, 0, 7, takenTest, true, false};
    const Case cases[] = {
        {"完好", jpeg, whole},
        {"扫描数据截断10", cutScan(jpeg, 0.1), damaged},
        {"扫描数据截断50", cutScan(jpeg, 0.5), damaged},
        {"扫描数据截断95", cutScan(jpeg, 0.95), damaged},
        {"扫描数据开头截断", cutScan(jpeg, 0.002), noPicture},
        {"扫描数据改动", changeScanBytes(jpeg, 0.4), damaged},
        {"复位标记改动", replaceRestartMarker(jpeg), damaged},
        {"EXIF截断", cutExifBlock(jpeg), {"320*240", true, 14, 0, fileDate, false, false}},
        // The maker and the model lie in the first directory, the rest in the one that it points to.
        {"EXIF偏移越界", pointExifOutside(jpeg), {"320*240", true, 14, 2, fileDate, false, false}},
        {"帧头损坏", breakFrameHeader(jpeg), noPicture},
        {"小文件大尺寸", tinyFileOfHugeSize(jpeg), noPicture},
        {"PNG附属块校验错", pngWithBadAncillaryCrc(png), whole},
        // A TIFF file's own directory adds its resolution and the like.
        {"TIFF条带越界", tiffWithStripsPastTheEnd(tiff), {"640*480", true, 14, 12, takenTest, true, true}},
        {"渐进式扫描间截断", cutInLaterScanHeader(progressiveJpeg()), damaged},
        {"PNG截断", png.first(png.size() / 2), damaged},
        {"隔行PNG截断", cutInterlaced, {"640*480", true, 14, 0, fileDate, true, true}},
        {"分块TIFF块越界", tiffWithStripsPastTheEnd(tiled), {"640*480", true, 14, 0, fileDate, true, true}},
        {"相机照片截断", cutScan(camera, 0.6), {"4000*3000", true, 14, 32, takenCamera, true, true}},
        {"相机照片改动", changeScanBytes(camera, 0.3), {"4000*3000", true, 14, 32, takenCamera, true, true}},
    };
    for (const Case& photo : cases) {
        const QString path = folder + '/' + photo.name
                             + (photo.bytes.startsWith("\x89PNG") ? ".png"
                                : photo.bytes.startsWith("II")    ? ".tif"
                                                                  : ".jpg");
        replaceFile(path, photo.bytes);
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime(QDate(2019, 1, 2), QTime(8, 0)), QFileDevice::FileModificationTime);
    }
    logIn();

    const QStringList failures = importFolder();

    EXPECT_EQ(server.count("Doc"), std::ssize(cases));
    for (const Case& photo : cases)
        EXPECT_EQ(outcomeOf(photo.name, photo.bytes, failures), photo.outcome) << photo.name;
}

} // namespace
} // namespace orvane::test
