// Breaks styled text into lines of a given width.
#pragma once

#include "platform/printing/marks.h"

namespace orvane::printing {

struct TextRun {
    QString text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Paragraph {
    QList<TextRun> runs;
    Qt::Alignment alignment = Qt::AlignLeft;

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

using Paragraphs = QList<Paragraph>;

/// Its pieces are placed from the line's own top left corner.
struct TextLine {
    Marks pieces;
    double height = 0;
};

/// From one line to the next.
double linePitch(const TextStyle& style);

/// One paragraph for each line of the text.
Paragraphs plainParagraphs(const QString& text, const TextStyle& style, Qt::Alignment alignment = Qt::AlignLeft);

/// Every paragraph gives one line at least.
QList<TextLine> breakLines(const Paragraphs& paragraphs, double width);

double heightOf(const QList<TextLine>& lines);

/// Where something `width` wide begins in a space `room` wide.
double alignedOffset(double width, double room, Qt::Alignment alignment);

/// The longest beginning of the text, in whole characters, that is narrower than `width`; with the `mark` after it
/// when the text had to be cut.
QString cutToWidth(const QString& text, const TextStyle& style, double width, const QString& mark = {});

} // namespace orvane::printing
