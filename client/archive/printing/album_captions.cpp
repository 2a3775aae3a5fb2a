#include "client/archive/printing/album_captions.h"

#include "client/archive/printing/line_splitting.h"
#include "platform/base/dates.h"
#include "platform/printing/printer.h"

namespace orvane::client {

using namespace printing;

namespace {

constexpr QPointF blockOrigins[] = {{20, 16}, {151, 110}, {20, 204}, {220, 16}, {351, 110}, {220, 204}};
constexpr double linePitch = 9.7;
constexpr double captionWidth = 15;
constexpr int captionedLineBytes = 21;
constexpr int fullLineBytes = 29;

void printBlock(Printout& printout, QPointF origin, const Record& row)
{
    const auto put = [&](double x, int line, const QString& text) {
        printout.add(TextMark{origin + QPointF(x, line * linePitch), text, {songTi, 10}});
    };
    const auto firstLine = [](const QString& text) { return SepStr(text.trimmed(), captionedLineBytes).value(0); };

    put(25, 0, row.text("QueryNo"));
    put(41, 0, row.text("Comm1"));

    const QString title = withoutLineBreaks(row.text("Title")).trimmed(); // as its first line is measured
    const QStringList rest = SepStr(title.mid(firstLine(title).size()), fullLineBytes);
    put(captionWidth, 1, firstLine(title));
    put(0, 2, rest.value(0));
    put(0, 3, rest.value(1));

    int line = 4;
    put(captionWidth, line, dateText(row.date("PicDate")));
    for (const char* field : {"PicPlace", "People", "Comm2", "PicMan"})
        put(captionWidth, ++line, firstLine(row.text(field)));
}

} // namespace

Sql GetPhotoVolPrnSQL(const QVariantList& DocIDs)
{
    return "select QueryNo,Comm1,Title,PicDate,PicPlace,People,Comm2,PicMan from Doc" + where(isIn("ID", DocIDs))
           + " order by DocmPageNo,GroupSerialNo";
}

std::optional<Printout> PrnPhotoVol(const QList<Record>& rows, QPoint margins, const Advance& advance)
{
    Paper paper{.landscape = true};
    paper.SetPaperSize("A3");
    const QPointF shift = printableOrigin(paper) - margins;
    Printout printout("照片册", paper);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const qsizetype block = index % std::ssize(blockOrigins);
        if (index > 0 && block == 0)
            printout.newPage();
        printBlock(printout, blockOrigins[block] + shift, rows[index]);
        if (!advance())
            return std::nullopt;
    }
    return printout;
}

} // namespace orvane::client
