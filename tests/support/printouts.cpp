#include "tests/support/printouts.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace orvane::test {

namespace {

constexpr double millimetresPerPoint = 25.4 / 72;

QString newPdfPath()
{
    static int count = 0;
    return scratchPath(QString("printout-%1.pdf").arg(++count));
}

QString saved(const printing::Printout& printout)
{
    const QString path = newPdfPath();
    printout.savePdf(path);
    return path;
}

/// poppler gives some characters back as the radicals that share their glyphs.
QString comparable(const QString& text)
{
    static const QRegularExpression blanks(R"(\s)");
    static const QString radicals = "⺠⻄⻅⻆⻋⻓⻔⻘⻙⻚⻛⻜⻝⻢⻥⻦⻨⻩⻬⻮⻰⻳戶";
    static const QString characters = "民西见角车长门青韦页风飞食马鱼鸟麦黄齐齿龙龟户";
    QString result = text.normalized(QString::NormalizationForm_KC).remove(blanks);
    for (qsizetype index = 0; index < radicals.size(); ++index)
        result.replace(radicals[index], characters[index]);
    return result;
}

/// Calls `visit` for each element, with a function that reads one of its attributes as a number.
void forElements(const QByteArray& document, const auto& visit)
{
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = xml.attributes();
            visit(xml, [&](const char* name) { return attributes.value(name).toDouble(); });
        }
    }
}

QStringList onlyPage(int page)
{
    return {"-f", QString::number(page + 1), "-l", QString::number(page + 1)};
}

} // namespace

PrintedPdf::PrintedPdf(const QString& path)
    : path_(path)
{
    forElements(runProgram("pdftotext", {"-raw", "-bbox", path, "-"}), [&](QXmlStreamReader& xml, const auto& number) {
        if (xml.name() == u"page") {
            paperSize_ = (QSizeF(number("width"), number("height")) * millimetresPerPoint).toSize();
            pages_.emplaceBack();
        } else if (xml.name() == u"word") {
            const QRectF box(QPointF(number("xMin"), number("yMin")) * millimetresPerPoint,
                             QPointF(number("xMax"), number("yMax")) * millimetresPerPoint);
            pages_.last().append({comparable(xml.readElementText()), box});
        }
    });
}

PrintedPdf::PrintedPdf(const printing::Printout& printout)
    : PrintedPdf(saved(printout))
{
}

bool PrintedPdf::shows(const QString& wanted, int page) const
{
    for (int index = 0; index < pageCount(); ++index) {
        if ((page < 0 || page == index) && text(index).contains(comparable(wanted)))
            return true;
    }
    return false;
}

QString PrintedPdf::text(int page) const
{
    QString all;
    for (const Word& word : pages_.value(page))
        all += word.text;
    return all;
}

QPointF PrintedPdf::placeOf(const QString& wanted, int page) const
{
    for (const Word& word : pages_.value(page)) {
        if (word.text.startsWith(comparable(wanted)))
            return {word.box.left(), word.box.center().y()};
    }
    throw Error("no word begins with " + wanted + " in: " + text(page));
}

QList<QRectF> PrintedPdf::imageBoxes(int page) const
{
    // The places come as whole numbers, so they are asked for enlarged.
    constexpr int zoom = 3;
    const QStringList options = {"-xml", "-q", "-zoom", QString::number(zoom), path_, path_ + "-page"};
    runProgram("pdftohtml", onlyPage(page) + options);
    QFile file(path_ + "-page.xml");
    file.open(QIODevice::ReadOnly);
    QList<QRectF> boxes;
    forElements(file.readAll(), [&](QXmlStreamReader& xml, const auto& number) {
        const auto length = [&](const char* name) { return number(name) * millimetresPerPoint / zoom; };
        if (xml.name() == u"image")
            boxes.append({length("left"), length("top"), length("width"), length("height")});
    });
    return boxes;
}

QList<QSize> PrintedPdf::imageSizes() const
{
    QList<QSize> sizes;
    for (const QByteArray& line : runProgram("pdfimages", {"-list", path_}).split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.value(2) == "image")
            sizes.append({columns[3].toInt(), columns[4].toInt()});
    }
    return sizes;
}

QColor PrintedPdf::colourAt(QPointF place, int page) const
{
    constexpr int pixelsPerMillimetre = 5;
    const QPoint pixel = (place * pixelsPerMillimetre).toPoint();
    const QStringList options = QString("-r 127 -W 1 -H 1 -x %1 -y %2").arg(pixel.x()).arg(pixel.y()).split(' ');
    return QImage::fromData(runProgram("pdftoppm", onlyPage(page) + options + QStringList{path_})).pixelColor(0, 0);
}

PrintedPdf savedPdf(ScriptedUser& user, const QWidget& preview)
{
    const QString path = newPdfPath();
    user.answerFile(path);
    click(preview, "BtnSavePdf");
    return PrintedPdf(path);
}

PrintedPdf printedBy(ScriptedUser& user, const std::function<void()>& command)
{
    const auto pdf = std::make_shared<std::optional<PrintedPdf>>();
    user.onDialog("PrinterPreview", [pdf, &user](QWidget& preview) {
        *pdf = savedPdf(user, preview);
        click(preview, "BtnClose");
    });
    command();
    if (!*pdf)
        throw Error("nothing was printed; shown: " + user.shown().join(" | "));
    return **pdf;
}

} // namespace orvane::test
