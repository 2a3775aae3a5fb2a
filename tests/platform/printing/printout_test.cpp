#include "platform/base/dates.h"
#include "platform/printing/grid_printer.h"
#include "platform/printing/image_printout.h"
#include "platform/printing/print_preview.h"
#include "tests/support/printouts.h"

#include <QTreeWidget>

namespace orvane::test {
namespace {

using namespace printing;
using testing::ElementsAre;

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

PrintedTable tableWith(const QList<QStringList>& rows)
{
    return {{{"档案号"}, {"题名"}, {"数目", Qt::AlignRight}}, rows};
}

TEST(Printout, IsTrueToTheMillimetreAndHoldsImagesAtTheSizePrinted)
{
    Paper paper{.landscape = true};
    paper.SetPaperSize("A3");
    Printout printout("试印", paper);
    printout.add(TextMark{{351, 110}, "照片 A-17", {.points = 10}});
    printout.newPage();
    printout.add(fitted(filled({4000, 3000}, Qt::red), {10, 20, 50.8, 100}));

    const PrintedPdf pdf(printout);

    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.paperSize(), QSize(420, 297));
    EXPECT_THAT(pdf.placeOf("照片"), IsAt(351, 111.6));
    EXPECT_THAT(pdf.imageBoxes(1), ElementsAre(IsBox(10, 50.95, 50.8, 38.1)));
    EXPECT_THAT(pdf.imageSizes(), ElementsAre(QSize(600, 450)));
}

TEST(Preview, TurnsPagesByItsOutlineAndReportsAFileThatCannotBeWritten)
{
    ScriptedUser user;
    Printout printout("试印", {});
    printout.newPage();
    printout.addBookmark("开幕式");
    TPrinterPreview window(printout, {}, nullptr);
    show(window);
    EXPECT_FALSE(isAvailable(window, "BtnPriorPage"));

    auto& outline = find<QTreeWidget>(window, "tvOutline");
    outline.setCurrentItem(outline.findItems("开幕式", Qt::MatchRecursive).value(0));
    EXPECT_EQ(find<QSpinBox>(window, "edPage").value(), 2);
    EXPECT_FALSE(isAvailable(window, "BtnNextPage"));

    user.answerFile(scratchPath("missing/a.pdf"));
    click(window, "BtnSavePdf");
    EXPECT_THAT(user.shown(), ElementsAre(HasText("无法写入文件")));
}

TEST(Preview, LaysAnImageOutAgainOnThePaperChosenInIt)
{
    ScriptedUser user;
    user.onDialog("PrinterPreview", [&](QWidget& preview) {
        EXPECT_THAT(savedPdf(user, preview).imageBoxes(), ElementsAre(IsBox(8, 100, 194, 97)));
        user.onDialog("PrinterSetup", [](QWidget& setup) {
            choose(setup, "cbPaper", "A5");
            choose(setup, "cbOrientation", "横向");
            click(setup, "BtnOK");
        });
        click(preview, "BtnPrinterSetup");
        EXPECT_EQ(savedPdf(user, preview).paperSize(), QSize(210, 148));
        click(preview, "BtnClose");
    });
    previewImage(filled({200, 100}, Qt::blue), "图像", nullptr);
}

TEST(GridPrinter, PrintsHeadingRepeatedTitlesFootersAndResult)
{
    QList<QStringList> rows;
    for (int number = 1; number <= 60; ++number)
        rows.append({QString("A-%1号").arg(number), "会议合影", "7"});
    const GridPrinter printer{.substitutions = {{"%[Title]", "清单%[Res]"}, {"%[Res]", "记录数：60"}}};

    const PrintedPdf pdf(printer.pages(tableWith(rows), {}));

    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.shows("清单%[Res] 打印日期：" + dateText(QDate::currentDate()) + "档案号 题名 数目 A-1号", 0));
    EXPECT_TRUE(pdf.shows("页： 2 档案号 题名 数目", 1));
    EXPECT_TRUE(pdf.shows("A-60号 会议合影 7 记录数：60", 1));
    for (const QStringList& row : rows)
        EXPECT_TRUE(pdf.shows(row.first()));
}

TEST(GridPrinter, WrapsLongTextsAndLosesNothingOfARowHigherThanAPage)
{
    const PrintedPdf pdf(GridPrinter().pages(tableWith({{"A.01-00001", QString(4000, u'档') + "完", "7"}}), {}));

    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ((pdf.text(0) + pdf.text(1)).count("档"), 4000 + 2);
    EXPECT_TRUE(pdf.shows("完", 1));
    EXPECT_NO_THROW(pdf.placeOf("A.01-00001")) << "a narrow column stays on one line";
}

} // namespace
} // namespace orvane::test
