#include "platform/base/files.h"
#include "platform/printing/designer/design_canvas.h"
#include "platform/printing/designer/report_designer.h"
#include "platform/printing/print_preview.h"
#include "platform/printing/report/report_engine.h"
#include "platform/printing/report/template_file.h"
#include "tests/support/printouts.h"

#include <QTest>
#include <QTextEdit>

namespace orvane::test {
namespace {

using namespace printing;
using testing::ElementsAre;
using testing::IsEmpty;

QString templateFile(const QByteArray& content)
{
    const QString path = scratchPath("t.rtm");
    replaceFile(path, content);
    return path;
}

QByteArray withBands(const QByteArray& bands)
{
    return R"(<orvane-report version="1">)" + bands + "</orvane-report>";
}

/// Only records whose title begins with "红" have a photograph.
ReportData recordsTitled(const QStringList& titles)
{
    ReportData data{.name = "照片打印", .outlineField = "题名"};
    for (const QString& title : titles)
        data.records.append(Record({{"题名"}, {"摄影时间", FieldType::Date}}, {title, QDate(2008, 5, 30)}));
    data.photograph = [](const Record& record, QSizeF) {
        QImage image(record.text("题名").startsWith("红") ? QSize(40, 20) : QSize(), QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    };
    return data;
}

PrintedPdf printed(const QString& path, const QStringList& titles)
{
    return PrintedPdf(runReport(loadTemplate(path), recordsTitled(titles)).value());
}

TEST(Report, FillsFieldsAndVariablesBandByBand)
{
    const PrintedPdf pdf = printed(templateFile(withBands(R"(
        <header height="10"><label width="50" height="6" variable="record-count"/></header>
        <detail height="100">
            <label x="60" y="10" width="50" height="6" field="题名"/>
            <label y="20" width="50" height="6" field="没有的字段" text="不印"/>
            <label y="30" width="50" height="6" field="摄影时间" date-format="yyyy-mm-dd"/>
            <image y="40" width="80" height="50"/>
        </detail>
        <footer height="10">
            <label width="10" height="6" variable="page"/><label x="20" width="10" height="6" variable="page-count"/>
        </footer>)")),
                                   {"红旗", "乙", "丙"});

    EXPECT_EQ(pdf.text(0), "3红旗2008-05-30乙2008-05-3012");
    EXPECT_EQ(pdf.text(1), "3丙2008-05-3022");
    EXPECT_THAT(pdf.placeOf("乙"), IsAt(80, 142.2));
    EXPECT_THAT(pdf.imageBoxes(0), ElementsAre(IsBox(20, 75, 80, 40)));
    EXPECT_THAT(pdf.imageBoxes(1), IsEmpty());
}

TEST(Report, AStretchingMemoPushesDownWhatIsBelowItAndGoesOnOverPages)
{
    const QString path = templateFile(withBands(R"(
        <detail height="20">
            <memo width="36" height="5" field="题名" stretch="true"/>
            <label y="10" width="30" height="5" text="之后"/>
        </detail>)"));

    EXPECT_THAT(printed(path, {QString(25, u'档')}).placeOf("之后"), IsAt(20, 32.2 + 3 * 4.59 - 5));

    const PrintedPdf pdf = printed(path, {QString(700, u'档'), "末"});
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.text(0) + pdf.text(1), QString(700, u'档') + "之后末之后");
}

TEST(Report, GivesNothingWhenItIsCancelled)
{
    EXPECT_FALSE(runReport({}, recordsTitled({"甲", "乙"}), [] { return false; }));
}

TEST(TemplateFile, RefusesWhatIsForeignOrDamaged)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "不是本系统的打印模板"},
        {QByteArray("\x01\x02\0\xff", 4), "不是本系统的打印模板"},
        {"<html/>", "不是本系统的打印模板"},
        {R"(<!DOCTYPE a [<!ENTITY e SYSTEM "file:///etc/passwd">]>)" + withBands(""), "不是本系统的打印模板"},
        {R"(<orvane-report version="2"/>)", "版本"},
        {withBands(R"(<detail height="9">)"), "已损坏"},
        {withBands(R"(<detail height="nan"/>)"), "height"},
        {withBands(R"(<detail height="300"/>)"), "超出了打印区域"},
        {withBands(R"(<detail height="9"><script/></detail>)"), "script"},
        {withBands(R"(<detail height="9"><label y="8" height="5"/></detail>)"), "超出了所在区域"},
        {withBands(R"(<detail height="9"><label size="1e9"/></detail>)"), "size"},
        {withBands(R"(<detail height="9"><image>/etc/passwd</image></detail>)"), "图片"},
        {withBands(R"(<detail height="9"><rich-text><img src="a.png"/></rich-text></detail>)"), "已损坏"},
    };
    for (const auto& [content, message] : cases) {
        const QString path = templateFile(content);
        EXPECT_THAT([&] { loadTemplate(path); }, testing::ThrowsMessage<Error>(testing::HasSubstr(message)))
            << content.toStdString();
    }
}

TEST(TemplateFile, LoadsWhatItSavedAsItWas)
{
    const ReportTemplate loaded =
        loadTemplate(templateFile(withBands(R"(<detail height="9"><label font="" text="" size="12.3456"/></detail>)")));
    EXPECT_EQ(loaded.bands[DetailBand].items.at(0).style.family, ReportItem().style.family);

    const QString path = scratchPath("again.rtm");
    saveTemplate(loaded, path);
    const QByteArray saved = readFile(path);
    saveTemplate(loadTemplate(path), path);
    EXPECT_EQ(readFile(path), saved);
}

class Designer : public testing::Test {
protected:
    Designer() { show(window); }

    void drag(BandIndex fromBand, QPointF from, BandIndex toBand, QPointF to)
    {
        const QPoint start = canvas.pointOf(fromBand, from).toPoint();
        const QPoint end = canvas.pointOf(toBand, to).toPoint();
        QTest::mousePress(&canvas, Qt::LeftButton, {}, start);
        QTest::mouseMove(&canvas, (start + end) / 2);
        QTest::mouseMove(&canvas, end);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, end);
    }

    void place(const QString& tool, BandIndex band, QPointF at)
    {
        click(window, tool);
        drag(band, at, band, at);
    }

    ReportTemplate saved()
    {
        click(window, "ItemSave");
        return loadTemplate(path);
    }

    static void previewTwoRecords(const ReportTemplate& report, QWidget* parent)
    {
        preview(runReport(report, recordsTitled({"红旗", "乙"})).value(), parent);
    }

    ScriptedUser user;
    const QString path = scratchPath("new.rtm");
    ReportDesigner window{{}, path, {"题名", "摄影时间"}, previewTwoRecords, nullptr};
    DesignCanvas& canvas = find<DesignCanvas>(window, "DesignCanvas");
};

TEST_F(Designer, MakesATemplateThatIsSavedLoadedAndPrintedWithItsFieldsFilled)
{
    place("ItemRichText", HeaderBand, {0, 0});
    type(window, "edRichText", "photo <list>");
    find<QTextEdit>(window, "edRichText").moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    click(window, "BtnBold");
    place("ItemMemo", DetailBand, {50, 5});
    choose(window, "cbSource", "字段：题名");
    choose(window, "cbFont", "黑体");
    enter(window, "edFontSize", "20");
    choose(window, "cbAlignment", "右对齐");
    place("ItemImage", DetailBand, {0, 5});
    place("ItemShape", DetailBand, {120, 5});
    user.answerColor(QColor(Qt::blue));
    click(window, "BtnFill");
    place("ItemLine", DetailBand, {0, 50});
    place("ItemLabel", FooterBand, {0, 0});
    choose(window, "cbSource", "变量：页码");
    user.onDialog("PageSetup", [](QWidget& setup) {
        choose(setup, "cbOrientation", "横向");
        enter(setup, "edMarginLeft", "10");
        click(setup, "BtnOK");
    });
    click(window, "ItemPageSetup");
    EXPECT_EQ(printedBy(user, [&] { click(window, "ItemPreview"); }).text(0), "photo<list>红旗乙1");

    const QString copy = scratchPath("copy.rtm");
    user.answerFile(copy);
    click(window, "ItemSaveAs");

    EXPECT_EQ(window.windowTitle(), "copy.rtm");
    EXPECT_EQ(loadTemplate(copy).bands[HeaderBand].items[0].richText,
              (Paragraphs{{{{"photo <list", {}}, {">", {.bold = true}}}}}));
    const PrintedPdf pdf = printed(copy, {"红旗"});
    EXPECT_EQ(pdf.paperSize(), QSize(297, 210));
    EXPECT_THAT(pdf.placeOf("红旗"), IsAt(120 - 2 * 7.06, 41.3));
    EXPECT_THAT(pdf.imageBoxes(), ElementsAre(IsBox(10, 42, 40, 20)));
    EXPECT_EQ(pdf.colourAt({145, 42}), QColor(Qt::blue));
}

TEST_F(Designer, MovesSizesAndDeletesWithOneUndoStepForEachGesture)
{
    place("ItemLabel", DetailBand, {10, 10});
    drag(DetailBand, {20, 13}, HeaderBand, {60, 5});
    drag(HeaderBand, {80, 8}, HeaderBand, {100, 10});
    EXPECT_THAT(saved().bands[HeaderBand].items.value(0).box, IsBox(50, 2, 50, 8));

    click(window, "ItemDelete");
    EXPECT_EQ(saved(), ReportTemplate());

    for (int step = 0; step < 3; ++step)
        click(window, "ItemUndo");
    EXPECT_THAT(saved().bands[DetailBand].items.value(0).box, IsBox(10, 10, 30, 6));
    click(window, "ItemRedo");
    EXPECT_THAT(saved().bands[HeaderBand].items.value(0).box, IsBox(50, 2, 30, 6));

    drag(DetailBand, {100, 60}, DetailBand, {100, 400});
    EXPECT_EQ(saved().bands[DetailBand].height, 257 - 12 - 10) << "a band stops where the page ends";
}

TEST_F(Designer, RefusesWhatThePageHasNoRoomForAndAsksBeforeChangesAreLost)
{
    place("ItemLabel", DetailBand, {10, 10});
    enter(window, "edHeight", "500");
    EXPECT_THAT(user.takeShown(), ElementsAre(HasText("超出了打印区域")));
    EXPECT_EQ(find<QDoubleSpinBox>(window, "edHeight").value(), 6);

    user.answer(Answer::Cancel);
    click(window, "ItemClose");
    EXPECT_TRUE(window.isVisible());

    window.setKeptWhenClosed(true);
    user.answer(Answer::Yes);
    click(window, "ItemClose");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(loadTemplate(path).bands[DetailBand].items.size(), 1);
}

} // namespace
} // namespace orvane::test
