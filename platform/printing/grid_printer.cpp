#include "platform/printing/grid_printer.h"

#include "platform/base/dates.h"
#include "platform/base/error.h"
#include "platform/printing/print_preview.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/data_grid.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <numeric>

namespace orvane::printing {

namespace {

constexpr QMarginsF pageMargins(15, 15, 15, 20);
constexpr double footerGap = 4;
constexpr double cellPadding = 0.8;
constexpr double cellPoints = 9;
const QColor titleFill(230, 230, 230);

/// One pass, so that a substituted text is never searched for placeholders itself.
QString substituted(const QString& text, const QMap<QString, QString>& substitutions)
{
    static const QRegularExpression placeholder(R"(%\[\w+\])");
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done) + substitutions.value(match.captured());
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

double sum(const QList<double>& values)
{
    return std::reduce(values.begin(), values.end());
}

/// Smaller type where the columns would otherwise hold less than about three characters each.
TextStyle cellStyleFor(const PrintedTable& table, double width)
{
    const TextStyle usual{.points = cellPoints};
    const double needed = double(table.columns.size()) * (3 * usual.height() + 2 * cellPadding);
    return {.points = std::clamp(cellPoints * width / needed, cellPoints / 2, cellPoints)};
}

/// Narrow columns get what they need; the wide ones share the rest and wrap.
QList<double> columnWidths(const PrintedTable& table, const TextStyle& style, double width)
{
    const QFontMetricsF metrics(style.font());
    QList<double> widths;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        double widest = metrics.horizontalAdvance(table.columns[column].title);
        for (const QStringList& row : table.rows)
            widest = std::max(widest, metrics.horizontalAdvance(row[column]));
        widths.append(widest * TextStyle::fontUnit + 2 * cellPadding + dots(4));
    }

    QList<double> ascending = widths;
    std::ranges::sort(ascending);
    double left = width;
    while (!ascending.isEmpty() && ascending.first() <= left / double(ascending.size()))
        left -= ascending.takeFirst();
    const double growth = width / sum(widths);
    for (double& each : widths)
        each = ascending.isEmpty() ? each * growth : std::min(each, left / double(ascending.size()));
    return widths;
}

/// Writes downwards, and turns the page when it is full.
class TableWriter {
public:
    TableWriter(const GridPrinter& settings, const PrintedTable& table, Printout& printout)
        : settings_(settings)
        , table_(table)
        , printout_(printout)
        , area_(QRectF({}, printout.paper().size()).marginsRemoved(pageMargins))
        , style_(cellStyleFor(table, area_.width()))
        , widths_(columnWidths(table, style_, area_.width()))
        , y_(area_.top())
    {
        for (qsizetype column = 0; column < widths_.size(); ++column)
            titles_.append(cell(table.columns[column].title, column, {heiTi, style_.points}, Qt::AlignHCenter));
        if (area_.width() <= 0 || heightFor(lineCount(titles_)) + heightFor(1) > area_.height())
            throw Error("纸张太小，无法打印表格。");
        writeFooter();
    }

    void writeText(const Paragraphs& paragraphs)
    {
        for (const TextLine& line : breakLines(paragraphs, area_.width())) {
            if (y_ + line.height > area_.bottom())
                turnPage();
            printout_.add(line.pieces, {area_.left(), y_});
            y_ += line.height;
        }
    }

    void writeTable()
    {
        if (linesLeft() <= lineCount(titles_))
            turnPage();
        writeCells(titles_, 0, lineCount(titles_), titleFill);
        for (const QStringList& row : table_.rows)
            writeRow(row);
    }

private:
    using Cells = QList<QList<TextLine>>;

    static qsizetype lineCount(const Cells& cells)
    {
        qsizetype most = 1;
        for (const QList<TextLine>& lines : cells)
            most = std::max(most, lines.size());
        return most;
    }

    double heightFor(qsizetype lines) const { return double(lines) * linePitch(style_) + 2 * cellPadding; }
    qsizetype linesIn(double height) const { return qFloor((height - 2 * cellPadding) / linePitch(style_)); }
    qsizetype linesLeft() const { return linesIn(area_.bottom() - y_); }

    QList<TextLine> cell(const QString& text, qsizetype column, const TextStyle& style, Qt::Alignment alignment) const
    {
        return breakLines(plainParagraphs(text.trimmed(), style, alignment), widths_[column] - 2 * cellPadding);
    }

    /// A row stays in one piece unless it is higher than a page.
    void writeRow(const QStringList& texts)
    {
        Cells cells;
        for (qsizetype column = 0; column < widths_.size(); ++column)
            cells.append(cell(texts[column], column, style_, table_.columns[column].alignment));
        const qsizetype lines = lineCount(cells);
        const bool fitsOnAPage = lines <= linesIn(area_.height() - heightFor(lineCount(titles_)));
        for (qsizetype done = 0; done < lines;) {
            if (linesLeft() < (fitsOnAPage ? lines : 1)) {
                turnPage();
                writeCells(titles_, 0, lineCount(titles_), titleFill);
            }
            const qsizetype count = std::clamp<qsizetype>(linesLeft(), 1, lines - done);
            writeCells(cells, done, count, {});
            done += count;
        }
    }

    void writeCells(const Cells& cells, qsizetype firstLine, qsizetype count, const QColor& fill)
    {
        double x = area_.left();
        for (qsizetype column = 0; column < cells.size(); ++column) {
            printout_.add(ShapeMark{{x, y_, widths_[column], heightFor(count)}, {dots(3)}, fill});
            QPointF at(x + cellPadding, y_ + cellPadding);
            for (const TextLine& line : cells[column].mid(firstLine, count)) {
                printout_.add(line.pieces, at);
                at.ry() += line.height;
            }
            x += widths_[column];
        }
        y_ += heightFor(count);
    }

    void writeFooter()
    {
        const double top = area_.bottom() + footerGap;
        if (settings_.lineOverFooter)
            printout_.add(LineMark{{area_.left(), top - 1, area_.right(), top - 1}, {dots(3)}});
        const QString text = QString(settings_.pageFooter).replace("&[Page]", QString::number(printout_.pageCount()));
        printout_.add(TextMark{{area_.center().x() - TextStyle().widthOf(text) / 2, top}, text});
    }

    void turnPage()
    {
        printout_.newPage();
        writeFooter();
        y_ = area_.top();
    }

    const GridPrinter& settings_;
    const PrintedTable& table_;
    Printout& printout_;
    QRectF area_;
    TextStyle style_;
    QList<double> widths_;
    Cells titles_;
    double y_;
};

} // namespace

PrintedTable tableOf(const DataGrid& grid, const QList<RowId>& rows)
{
    PrintedTable table;
    for (int column = 0; column < grid.columns().size(); ++column) {
        const auto title = [&](int role) { return grid.model()->headerData(column, Qt::Horizontal, role); };
        table.columns.append({title(Qt::DisplayRole).toString(), Qt::Alignment(title(Qt::TextAlignmentRole).toInt())});
    }
    for (const RowId row : rows) {
        const Record record = grid.rows().record(row);
        QStringList& texts = table.rows.emplaceBack();
        for (const GridColumn& column : grid.columns())
            texts.append(column.textOf(record));
    }
    return table;
}

Printout GridPrinter::pages(const PrintedTable& table, const Paper& paper) const
{
    QMap<QString, QString> texts = {{"%[TODAY]", dateText(QDate::currentDate())}};
    texts.insert(substitutions);
    const auto filled = [&](Paragraphs paragraphs) {
        for (Paragraph& paragraph : paragraphs) {
            for (TextRun& run : paragraph.runs)
                run.text = substituted(run.text, texts);
        }
        return paragraphs;
    };

    Printout printout(texts.value("%[Title]"), paper);
    TableWriter writer(*this, table, printout);
    writer.writeText(filled(beforeGrid));
    writer.writeTable();
    writer.writeText(filled(afterGrid));
    return printout;
}

void GridPrinter::preview(const PrintedTable& table, QWidget* parent) const
{
    const auto makePages = [&](const Paper& paper) {
        const BusyCursor busy;
        return pages(table, paper);
    };
    printing::preview(makePages, parent);
}

} // namespace orvane::printing
