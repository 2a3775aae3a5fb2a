#include "client/archive/printing/album_captions.h"
#include "client/archive/printing/standard_photos.h"
#include "client/archive/printing/thumbnail_sheets.h"
#include "client/archive/printing/volume_catalogue.h"
#include "client/core/common/data_routines.h"
#include "client/core/thumbnails/record_thumbnails.h"
#include "platform/base/files.h"
#include "tests/client/support/client_fixture.h"
#include "tests/support/photos.h"
#include "tests/support/printouts.h"

#include <QFileSystemModel>
#include <QListWidget>
#include <QTreeView>

namespace orvane::test {
namespace {

using namespace testing;

const printing::Advance goOn = [] { return true; };

class Printouts : public ClientTest {
protected:
    /// Records 1 to `count` in the volume, with their page numbers.
    QVariantList addVolumeRecords(int count)
    {
        addVolume("P00001");
        QVariantList keys;
        for (int page = 1; page <= count; ++page)
            keys << addRecord({{"DocmNo", "P00001"}, {"DocmPageNo", page}, {"PicMan", "张三"}});
        return keys;
    }

    /// A photo record whose default file is a photograph of that colour.
    qint64 addPhotoRecord(QColor colour)
    {
        const qint64 record = addRecord();
        addAttachment(record, photoBytes(imaging::FileType::Jpeg, {.size = {400, 300}, .colour = colour}));
        return record;
    }
};

TEST_F(Printouts, PutTwelvePhotographsOnAPageOfAVolumeCatalogueAndTurnTheMarginForTheBack)
{
    addVolumeRecords(13);
    logIn();

    const client::CatalogueSettings settings{.top = 20, .frontLeft = 15, .backLeft = 25};
    const PrintedPdf pdf(client::PrnVol(client::lookUpAll(client::GetVolPrnSQL("P00001")), settings, goOn).value());

    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.paperSize(), QSize(210, 297));
    EXPECT_TRUE(pdf.shows("照片档案卷内目录", 0));
    EXPECT_TRUE(pdf.shows("01-00012", 0));
    EXPECT_FALSE(pdf.shows("01-00013", 0));
    EXPECT_TRUE(pdf.shows("01-00013", 1));
    // The back page lies 10 mm further right, and its table begins as high as the front's.
    const QPointF front = pdf.placeOf("01-00001", 0);
    const QPointF back = pdf.placeOf("01-00013", 1);
    EXPECT_NEAR(back.x() - front.x(), 10, 0.5);
    EXPECT_NEAR(back.y(), front.y(), 0.5);
}

TEST_F(Printouts, PutSixCaptionsOnAnAlbumSheetAndTheSeventhAtTheFirstPlaceOfTheNext)
{
    const QVariantList keys = addVolumeRecords(7);
    server.execute(Sql("update Doc set Title=? where ID=?", "北京\r\n故宫博物院太和殿前的广场与汉白玉栏杆", keys[1]));
    logIn();

    const PrintedPdf pdf(client::PrnPhotoVol(client::lookUpAll(client::GetPhotoVolPrnSQL(keys)), {}, goOn).value());

    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.paperSize(), QSize(420, 297));
    EXPECT_NEAR(pdf.placeOf("01-00001", 0).x(), 20 + 25, 0.5);
    EXPECT_NEAR(pdf.placeOf("01-00002", 0).x(), 151 + 25, 0.5);
    EXPECT_NEAR(pdf.placeOf("01-00007", 1).x(), 20 + 25, 0.5);
    EXPECT_NEAR(pdf.placeOf("01-00007", 1).y(), pdf.placeOf("01-00001", 0).y(), 0.5);
    // A title with a line break goes on in the next line where its first line ended, repeating nothing.
    EXPECT_TRUE(pdf.shows("北京故宫博物院太和殿前的广场与汉白玉栏杆", 0));
}

TEST_F(Printouts, PrintThumbnailSheetsOnTheirPaperAndRefuseSettingsWithoutRoom)
{
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        addPhotoRecord(colour);
    addRecord({{"Title", "没有图像"}});
    addRecord({{"Title", "Panasonic_DMC-FZ1000"}}); // cut as the thumbnail view cuts it
    logIn();
    listAllRecords();

    client::SheetSettings settings{.sideMargin = 10, .endMargin = 10, .rows = 2, .columns = 2};
    settings.paper.SetPaperSize("A5");
    const auto sheets = client::ThumbnailSheets::planned(settings);
    ASSERT_TRUE(sheets);
    const PrintedPdf pdf(sheets->PrnPh(dm().ClientDS1.records(), goOn).value());
    EXPECT_EQ(pdf.paperSize(), QSize(148, 210));
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.imageBoxes(0).size(), 3);
    EXPECT_TRUE(pdf.shows("没有图像"));
    EXPECT_TRUE(pdf.shows("Panasonic_DM...", 1));
    EXPECT_EQ(client::thumbnailTitle("Panasonic_DMC-FZ1000"), "Panasonic_DM...");

    settings.sideMargin = 80;
    EXPECT_FALSE(client::ThumbnailSheets::planned(settings));
}

TEST_F(Printouts, PackFour3RPhotographsOntoAnA4Page)
{
    printing::Paper a4;
    a4.SetPaperSize("A4");
    const QImage photo = makePhoto({.size = {890, 1270}}).pixels; // upright
    const QSize size = client::GetPrnPhotoSize("3R(3.5x5英寸    89x127毫米)", photo.size());

    const PrintedPdf pdf(client::standardPhotoPages(photo, size, 4, a4, goOn).value());

    ASSERT_EQ(pdf.pageCount(), 1);
    const QList<QRectF> boxes = pdf.imageBoxes(0);
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_THAT(boxes, UnorderedElementsAre(IsBox(0, 0, 89, 127), IsBox(92, 0, 89, 127), IsBox(0, 130, 89, 127),
                                            IsBox(92, 130, 89, 127)));
}

TEST_F(Printouts, FillTheSampleTemplateWithEachRecordAndAnEmptyFrameWithoutAPhotograph)
{
    const qint64 photographed = addPhotoRecord(Qt::red);
    server.execute(Sql("update Doc set PicDate=? where ID=?", QDate(2026, 12, 29), photographed));
    addRecord({{"Title", "没有图像的记录"}});
    logIn();
    listAllRecords();
    const QString folder = ensureFolder(scratchPath("模板"));
    QFile::copy(QFileInfo(builtProgram("doc")).path() + "/照片图文.rtm", folder + "/照片图文.rtm");

    std::optional<PrintedPdf> pdf;
    user.onDialog("FormPrnPhotoDoc", [&](QWidget& window) {
        auto& tree = find<QTreeView>(window, "ShellTreeView1");
        tree.setCurrentIndex(dynamic_cast<QFileSystemModel&>(*tree.model()).index(folder));
        ASSERT_TRUE(waitFor([&] { return find<QListWidget>(window, "lbTemplate").count() == 1; }));
        find<QListWidget>(window, "lbTemplate").setCurrentRow(0);
        pdf = printedBy(user, [&] { click(window, "BtnPrnPhotoTxt"); });
        click(window, "ExitBtn");
    });
    click(main(), "ItemPrnAllImgPrn");

    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pageCount(), 2);
    // The photograph fills the template's frame, 20 mm and a 12 mm header from the corner, in its own proportions.
    EXPECT_THAT(pdf->imageBoxes(0), ElementsAre(IsBox(31.906 + (149.754 - 116.417) / 2, 33.852, 116.417, 87.313)));
    EXPECT_TRUE(pdf->shows("照片1", 0));
    EXPECT_TRUE(pdf->shows("2026.12.29", 0)); // a date, as every other output writes it
    EXPECT_FALSE(pdf->shows("00:00", 0));
    EXPECT_THAT(pdf->imageBoxes(1), IsEmpty());
    EXPECT_TRUE(pdf->shows("没有图像的记录", 1));
}

TEST_F(Printouts, OfTheRecordListHoldTheSelectedRowsOnly)
{
    addRecords(5);
    logIn();
    listAllRecords();
    selectRecords({1, 3});

    const PrintedPdf pdf = printedBy(user, [&] { click(main(), "ItemPrnAllTxtPrn"); });

    EXPECT_TRUE(pdf.shows("照片2"));
    EXPECT_TRUE(pdf.shows("照片4"));
    EXPECT_FALSE(pdf.shows("照片1"));
    EXPECT_FALSE(pdf.shows("照片3"));
    EXPECT_TRUE(pdf.shows("记录数：2"));
}

} // namespace
} // namespace orvane::test
