#include "platform/printing/report/template_file.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvane::printing {

namespace {

constexpr qint64 largestFile = 32 << 20;
const QString rootName = "orvane-report";
const QString formatVersion = "1";

template<typename Value>
struct Word {
    const char* text;
    Value value;
};

constexpr Word<BandIndex> bandWords[] = {{"header", HeaderBand}, {"detail", DetailBand}, {"footer", FooterBand}};
constexpr Word<ItemKind> kindWords[] = {
    {"label", ItemKind::Label}, {"memo", ItemKind::Memo},   {"rich-text", ItemKind::RichText},
    {"image", ItemKind::Image}, {"shape", ItemKind::Shape}, {"line", ItemKind::Line},
};
constexpr Word<Variable> variableWords[] = {
    {"date", Variable::Date},
    {"page", Variable::Page},
    {"page-count", Variable::PageCount},
    {"record-count", Variable::RecordCount},
};
constexpr Word<Shape> shapeWords[] = {
    {"rectangle", Shape::Rectangle}, {"rounded", Shape::RoundedRectangle}, {"ellipse", Shape::Ellipse}};
constexpr Word<Qt::Alignment> alignmentWords[] = {
    {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
constexpr Word<bool> flagWords[] = {{"true", true}, {"false", false}};

template<typename Value, std::size_t Count>
Value meaningOf(QStringView text, const Word<Value> (&words)[Count])
{
    for (const Word<Value>& word : words) {
        if (text == QLatin1String(word.text))
            return word.value;
    }
    throw Error(QString("无法识别“%1”。").arg(text.left(40)));
}

template<typename Value, std::size_t Count>
QString wordFor(Value value, const Word<Value> (&words)[Count])
{
    const auto* word = std::ranges::find(words, value, &Word<Value>::value);
    return word == std::end(words) ? QString() : word->text;
}

// The attributes of each element are listed once, in the `attributesOf` functions below, for both of these.

/// Takes attributes into values. A missing attribute leaves its value as it is, and so does an empty text, which the
/// writer leaves out.
class AttributeReader {
public:
    explicit AttributeReader(const QXmlStreamReader& xml)
        : attributes_(xml.attributes())
    {
    }

    void text(const char* name, QString& value) const
    {
        if (!attributes_.value(name).isEmpty())
            value = attributes_.value(name).toString();
    }

    void number(const char* name, double& value, double least, double most) const
    {
        bool isNumber = true;
        if (attributes_.hasAttribute(name))
            value = attributes_.value(name).toDouble(&isNumber);
        if (!isNumber || !(value >= least && value <= most))
            throw Error(QString("%1 应当是 %2 到 %3 之间的数。").arg(name).arg(least).arg(most));
    }

    void color(const char* name, QColor& value) const
    {
        if (!attributes_.hasAttribute(name))
            return;
        value = QColor::fromString(attributes_.value(name));
        if (!value.isValid())
            throw Error(QString("%1 不是颜色。").arg(name));
    }

    template<typename Value, std::size_t Count>
    void choice(const char* name, Value& value, const Word<Value> (&words)[Count]) const
    {
        if (attributes_.hasAttribute(name))
            value = meaningOf(attributes_.value(name), words);
    }

    void flag(const char* name, bool& value) const { choice(name, value, flagWords); }

private:
    QXmlStreamAttributes attributes_;
};

/// XML has no way to write most control characters.
QString writable(QString text)
{
    return text.removeIf([](QChar c) { return (c < u' ' && c != u'\n' && c != u'\t') || c >= QChar(0xFFFE); });
}

/// Writes values as attributes, leaving out the empty ones.
class AttributeWriter {
public:
    explicit AttributeWriter(QXmlStreamWriter& xml)
        : xml_(xml)
    {
    }

    void text(const char* name, const QString& value) const
    {
        if (!value.isEmpty())
            xml_.writeAttribute(name, writable(value));
    }

    void number(const char* name, double value, double, double) const
    {
        text(name, decimalText(std::round(value * 1000) / 1000));
    }

    void color(const char* name, const QColor& value) const { text(name, value.isValid() ? value.name() : ""); }

    template<typename Value, std::size_t Count>
    void choice(const char* name, Value value, const Word<Value> (&words)[Count]) const
    {
        text(name, wordFor(value, words));
    }

    void flag(const char* name, bool value) const { text(name, value ? "true" : ""); }

private:
    QXmlStreamWriter& xml_;
};

void attributesOf(TextStyle& style, const auto& io)
{
    io.text("font", style.family);
    io.number("size", style.points, smallestFont, largestFont);
    io.flag("bold", style.bold);
    io.flag("italic", style.italic);
    io.flag("underline", style.underline);
    io.color("color", style.color);
}

void attributesOf(ReportItem& item, const auto& io)
{
    QPointF at = item.box.topLeft();
    QSizeF size = item.box.size();
    io.number("x", at.rx(), 0, largestPaperSide);
    io.number("y", at.ry(), 0, largestPaperSide);
    io.number("width", size.rwidth(), 0, largestPaperSide);
    io.number("height", size.rheight(), 0, largestPaperSide);
    item.box = {at, size};

    if (item.isPlainText()) {
        io.text("text", item.text);
        io.text("field", item.field);
        io.choice("variable", item.variable, variableWords);
        io.text("date-format", item.dateFormat);
        attributesOf(item.style, io);
        io.choice("align", item.alignment, alignmentWords);
    }
    if (item.wraps())
        io.flag("stretch", item.stretches);
    if (item.kind == ItemKind::Shape || item.kind == ItemKind::Line) {
        io.number("line-width", item.stroke.width, 0, thickestStroke);
        io.color("color", item.stroke.color);
    }
    if (item.kind == ItemKind::Shape) {
        io.choice("form", item.shape, shapeWords);
        io.color("fill", item.fill);
    }
}

void attributesOf(ReportTemplate& report, const auto& io)
{
    io.number("paper-width", report.paper.upright.rwidth(), smallestPaperSide, largestPaperSide);
    io.number("paper-height", report.paper.upright.rheight(), smallestPaperSide, largestPaperSide);
    io.flag("landscape", report.paper.landscape);
    double sides[] = {report.margins.left(), report.margins.top(), report.margins.right(), report.margins.bottom()};
    const char* names[] = {"margin-left", "margin-top", "margin-right", "margin-bottom"};
    for (std::size_t side = 0; side < std::size(sides); ++side)
        io.number(names[side], sides[side], 0, largestPaperSide);
    report.margins = {sides[0], sides[1], sides[2], sides[3]};
}

bool readChild(QXmlStreamReader& xml, const char* name)
{
    if (!xml.readNextStartElement())
        return false;
    if (xml.name() != QLatin1String(name))
        throw Error(QString("此处应当是 %1。").arg(name));
    return true;
}

Paragraphs readRichText(QXmlStreamReader& xml)
{
    Paragraphs paragraphs;
    while (readChild(xml, "p")) {
        Paragraph& paragraph = paragraphs.emplaceBack();
        AttributeReader(xml).choice("align", paragraph.alignment, alignmentWords);
        while (readChild(xml, "span")) {
            TextRun& run = paragraph.runs.emplaceBack();
            attributesOf(run.style, AttributeReader(xml));
            run.text = xml.readElementText();
        }
    }
    return paragraphs;
}

ReportItem readItem(QXmlStreamReader& xml)
{
    ReportItem item{.kind = meaningOf(xml.name(), kindWords)};
    attributesOf(item, AttributeReader(xml));
    if (item.kind == ItemKind::RichText) {
        item.richText = readRichText(xml);
        return item;
    }
    const QString content = xml.readElementText().trimmed();
    if (item.kind == ItemKind::Image && !content.isEmpty()) {
        item.picture = QByteArray::fromBase64(content.toLatin1());
        decodePicture(item.picture);
    }
    return item;
}

ReportTemplate readReport(QXmlStreamReader& xml)
{
    ReportTemplate report{.bands = {}};
    attributesOf(report, AttributeReader(xml));
    while (xml.readNextStartElement()) {
        Band& band = report.bands[meaningOf(xml.name(), bandWords)];
        AttributeReader(xml).number("height", band.height, 0, largestPaperSide);
        while (xml.readNextStartElement())
            band.items.append(readItem(xml));
    }
    if (xml.hasError())
        throw Error("内容不完整或格式有错。");
    return report;
}

/// A document type could declare entities, so a file that has one is not ours.
bool findRoot(QXmlStreamReader& xml)
{
    while (!xml.atEnd() && !xml.isStartElement() && !xml.isDTD())
        xml.readNext();
    return xml.isStartElement() && xml.name() == rootName;
}

void writeItem(QXmlStreamWriter& xml, ReportItem& item)
{
    const AttributeWriter attributes(xml);
    xml.writeStartElement(wordFor(item.kind, kindWords));
    attributesOf(item, attributes);
    for (Paragraph& paragraph : item.richText) {
        xml.writeStartElement("p");
        attributes.choice("align", paragraph.alignment, alignmentWords);
        for (TextRun& run : paragraph.runs) {
            xml.writeStartElement("span");
            attributesOf(run.style, attributes);
            xml.writeCharacters(writable(run.text));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    if (!item.picture.isEmpty())
        xml.writeCharacters(item.picture.toBase64());
    xml.writeEndElement();
}

QByteArray toXml(ReportTemplate report)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    const AttributeWriter attributes(xml);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(rootName);
    attributes.text("version", formatVersion);
    attributesOf(report, attributes);
    for (const auto& [name, index] : bandWords) {
        xml.writeStartElement(name);
        attributes.number("height", report.bands[index].height, 0, largestPaperSide);
        for (ReportItem& item : report.bands[index].items)
            writeItem(xml, item);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

} // namespace

ReportTemplate loadTemplate(const QString& path)
{
    const QFileInfo file(path);
    const bool isPlausible = !file.exists() || (file.isFile() && file.size() <= largestFile);
    QXmlStreamReader xml(isPlausible ? readFile(path) : QByteArray());
    if (!findRoot(xml))
        throw Error(QString("“%1”不是本系统的打印模板，无法读取。").arg(file.fileName()));
    if (xml.attributes().value("version") != formatVersion)
        throw Error(QString("不支持打印模板“%1”的版本。").arg(file.fileName()));
    try {
        const ReportTemplate report = readReport(xml);
        report.check();
        return report;
    } catch (const Error& fault) {
        throw Error(QString("打印模板“%1”已损坏（第 %2 行）：%3")
                        .arg(file.fileName(), QString::number(xml.lineNumber()), messageOf(fault)));
    }
}

void saveTemplate(const ReportTemplate& report, const QString& path)
{
    report.check();
    const QByteArray bytes = toXml(report);
    if (bytes.size() > largestFile)
        throw Error("模板中的图片太大，无法保存。");
    replaceFile(path, bytes);
}

} // namespace orvane::printing
