#include "client/archive/printing/volume_catalogue.h"

#include "client/archive/printing/line_splitting.h"
#include "platform/base/dates.h"
#include "platform/printing/printer.h"
#include "platform/printing/text_layout.h"

namespace orvane::client {

using namespace printing;

namespace {

constexpr int rowsPerPage = 12;
constexpr double headerHeight = 25;
constexpr double rowHeight = 19;
constexpr double tableWidth = 187;
constexpr double centred = -1;

struct Column {
    QStringList caption; ///< its lines
    double width;
    double indent;
    QStringList (*lines)(const Record&);
};

const Column columns[] = {
    {{"顺", "序", "号"}, 11, centred, [](const Record& row) { return QStringList(row.text("GroupSerialNo")); }},
    {{"照片号"}, 16, dots(7), [](const Record& row) { return QStringList(row.text("QueryNo")); }},
    {{"照    片    题    名"}, 86, dots(15), [](const Record& row) { return SepStr(row.text("Title").trimmed(), 45); }},
    {{"拍  摄", "", "时  间"},
     19,
     centred,
     [](const Record& row) { return QStringList(dateText(row.date("PicDate"))); }},
    {{"页  号"}, 15, centred, [](const Record& row) { return QStringList(row.text("DocmPageNo")); }},
    {{"摄 影 者"}, 19, dots(15), [](const Record& row) { return SepName(row.text("PicMan").trimmed()); }},
    {{"备  注"}, 21, dots(15), [](const Record& row) { return SepStr(row.text("Comment").trimmed(), 9); }},
};

/// The first three lines, halfway down the cell. One that is too wide is condensed, to stay clear of the next cell.
void PrnField(Printout& printout, const QRectF& cell, QStringList lines, const TextStyle& style, double indent,
              double gap)
{
    lines = lines.mid(0, 3);
    const double pitch = style.height() + gap;
    double y = cell.center().y() - (double(lines.size()) * pitch - gap) / 2;
    for (const QString& line : lines) {
        const double x =
            indent == centred ? alignedOffset(style.widthOf(line), cell.width(), Qt::AlignHCenter) : indent;
        printout.add(TextMark{{cell.left() + x, y}, line, style, cell.width() - x - dots(7)});
        y += pitch;
    }
}

void PrnTable(Printout& printout, QPointF corner)
{
    const QString title = "照 片 档 案 卷 内 目 录";
    const TextStyle titleStyle{heiTi, 22};
    const QPointF titleOffset((tableWidth - titleStyle.widthOf(title)) / 2, -4 - titleStyle.height());
    printout.add(TextMark{corner + titleOffset, title, titleStyle});

    constexpr double tableHeight = headerHeight + rowsPerPage * rowHeight;
    const auto rule = [&](QLineF line) { printout.add(LineMark{line.translated(corner), {dots(2)}}); };
    rule({0, 0, tableWidth, 0});
    for (double y = headerHeight; y <= tableHeight; y += rowHeight)
        rule({0, y, tableWidth, y});
    rule({0, 0, 0, tableHeight});
    double x = 0;
    for (const Column& column : columns) {
        PrnField(printout, {corner.x() + x, corner.y(), column.width, headerHeight}, column.caption, {heiTi, 12},
                 centred, 2);
        x += column.width;
        rule({x, 0, x, tableHeight});
    }
}

void printRow(Printout& printout, QPointF at, const Record& row)
{
    for (const Column& column : columns) {
        PrnField(printout, {at, QSizeF(column.width, rowHeight)}, column.lines(row), {songTi, 10}, column.indent,
                 dots(7));
        at.rx() += column.width;
    }
}

} // namespace

Sql GetVolPrnSQL(const QString& DocmNo)
{
    return Sql("select GroupSerialNo,QueryNo,Title,PicDate,DocmPageNo,PicMan,Comment from Doc where DocmNo=?"
               " order by DocmPageNo,GroupSerialNo",
               DocmNo);
}

std::optional<Printout> PrnVol(const QList<Record>& rows, const CatalogueSettings& settings, const Advance& advance)
{
    Paper paper;
    paper.SetPaperSize("A4");
    const QPointF origin = printableOrigin(paper);
    Printout printout("照片卷内目录", paper);
    for (qsizetype first = 0; first < rows.size(); first += rowsPerPage) {
        if (first > 0)
            printout.newPage();
        const bool isFront = settings.beginsOnFront == (printout.pageCount() % 2 == 1);
        const QPointF corner(std::max<double>(isFront ? settings.frontLeft : settings.backLeft, origin.x()),
                             std::max<double>(settings.top, origin.y()));
        if (settings.printsTable)
            PrnTable(printout, corner);
        QPointF at = corner + QPointF(0, headerHeight);
        for (const Record& row : rows.mid(first, rowsPerPage)) {
            printRow(printout, at, row);
            at.ry() += rowHeight;
            if (!advance())
                return std::nullopt;
        }
    }
    return printout;
}

} // namespace orvane::client
