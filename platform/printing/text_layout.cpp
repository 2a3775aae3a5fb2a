#include "platform/printing/text_layout.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace orvane::printing {

namespace {

constexpr double pitchInHeights = 1.3;

/// The characters `from` up to `to` of the paragraph, their feet on one line.
TextLine lineOf(const Paragraph& paragraph, qsizetype from, qsizetype to, double width)
{
    TextLine line{.height = linePitch(paragraph.runs.isEmpty() ? TextStyle() : paragraph.runs.first().style)};
    QList<TextMark> pieces;
    double used = 0;
    double tallest = 0;
    qsizetype start = 0;
    for (const TextRun& run : paragraph.runs) {
        const qsizetype first = std::max(from, start);
        const qsizetype last = std::min(to, start + run.text.size());
        if (first < last) {
            const QString text = run.text.mid(first - start, last - first);
            pieces.append({{used, 0}, text, run.style});
            used += run.style.widthOf(text);
            tallest = std::max(tallest, run.style.height());
            line.height = tallest * pitchInHeights;
        }
        start += run.text.size();
    }
    for (TextMark& piece : pieces) {
        piece.topLeft +=
            {alignedOffset(used, width, paragraph.alignment), (line.height + tallest) / 2 - piece.style.height()};
        line.pieces.append(piece);
    }
    return line;
}

void breakParagraph(const Paragraph& paragraph, double width, QList<TextLine>& lines)
{
    QString text;
    QList<QTextLayout::FormatRange> ranges;
    for (const TextRun& run : paragraph.runs) {
        QTextCharFormat format;
        format.setFont(run.style.font());
        ranges.append({int(text.size()), int(run.text.size()), format});
        text += run.text;
    }

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    QTextLayout layout(text);
    layout.setTextOption(option);
    layout.setFormats(ranges);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width / TextStyle::fontUnit);
        qsizetype end = line.textStart() + line.textLength();
        while (end > line.textStart() && text[end - 1].isSpace())
            --end;
        lines.append(lineOf(paragraph, line.textStart(), end, width));
    }
    layout.endLayout();
}

} // namespace

double linePitch(const TextStyle& style)
{
    return style.height() * pitchInHeights;
}

Paragraphs plainParagraphs(const QString& text, const TextStyle& style, Qt::Alignment alignment)
{
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    Paragraphs paragraphs;
    for (QString line : text.split(lineEnd))
        paragraphs.append({{{line.replace('\t', ' '), style}}, alignment});
    return paragraphs;
}

QList<TextLine> breakLines(const Paragraphs& paragraphs, double width)
{
    QList<TextLine> lines;
    for (const Paragraph& paragraph : paragraphs)
        breakParagraph(paragraph, width, lines);
    return lines;
}

double heightOf(const QList<TextLine>& lines)
{
    double height = 0;
    for (const TextLine& line : lines)
        height += line.height;
    return height;
}

double alignedOffset(double width, double room, Qt::Alignment alignment)
{
    const double spare = std::max(0.0, room - width);
    if (alignment.testFlag(Qt::AlignHCenter))
        return spare / 2;
    return alignment.testFlag(Qt::AlignRight) ? spare : 0;
}

QString cutToWidth(const QString& text, const TextStyle& style, double width, const QString& mark)
{
    if (style.widthOf(text) < width)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fitting = 0;
    while (characters.toNextBoundary() > 0 && style.widthOf(text.left(characters.position()) + mark) < width)
        fitting = characters.position();
    return text.left(fitting) + mark;
}

} // namespace orvane::printing
