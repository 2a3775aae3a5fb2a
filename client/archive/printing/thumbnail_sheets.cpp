#include "client/archive/printing/thumbnail_sheets.h"

#include "client/archive/printing/print_images.h"
#include "client/core/thumbnails/record_thumbnails.h"
#include "platform/printing/printer.h"
#include "platform/printing/text_layout.h"

namespace orvane::client {

using namespace printing;

namespace {

constexpr double cellGap = 3;
constexpr double titleGap = 0.5;

TextStyle titleStyle()
{
    return {songTi, 8};
}

double titleHeight(const SheetSettings& settings)
{
    return settings.printsTitles ? titleStyle().height() + titleGap : 0;
}

} // namespace

ThumbnailSheets::ThumbnailSheets(const SheetSettings& settings, QRectF firstCell)
    : settings_(settings)
    , firstCell_(firstCell)
{
}

std::optional<ThumbnailSheets> ThumbnailSheets::planned(const SheetSettings& settings)
{
    const QSizeF paper = settings.paper.size();
    if (settings.sideMargin < 0 || settings.endMargin < 0 || paper.isEmpty()
        || std::max(paper.width(), paper.height()) > largestPaperSide)
        return std::nullopt;

    QPointF margin(settings.sideMargin, settings.endMargin);
    if (settings.paper.landscape)
        margin = margin.transposed();
    const QPointF origin = printableOrigin(settings.paper);
    margin = {std::max(margin.x(), origin.x()), std::max(margin.y(), origin.y())};

    const QSizeF cell((paper.width() - 2 * margin.x() + cellGap) / settings.columns - cellGap,
                      (paper.height() - 2 * margin.y() + cellGap) / settings.rows - cellGap);
    if (cell.width() <= 0 || cell.height() <= titleHeight(settings))
        return std::nullopt;
    return ThumbnailSheets(settings, {margin, cell});
}

std::optional<Printout> ThumbnailSheets::PrnPh(const QList<Record>& records, const Advance& advance) const
{
    Printout printout("照片缩略图", settings_.paper);
    for (int index = 0; index < records.size(); ++index) {
        const int place = index % (settings_.rows * settings_.columns);
        if (index > 0 && place == 0)
            printout.newPage();
        const auto [row, column] = std::div(place, settings_.columns);
        printCell(printout,
                  firstCell_.translated(column * (firstCell_.width() + cellGap), row * (firstCell_.height() + cellGap)),
                  records[index]);
        if (!advance())
            return std::nullopt;
    }
    return printout;
}

void ThumbnailSheets::printCell(Printout& printout, const QRectF& cell, const Record& record) const
{
    const QRectF frame = cell.adjusted(0, 0, 0, -titleHeight(settings_));
    if (const QImage image = printImageOf(record, frame.size()); !image.isNull())
        printout.add(fitted(image, frame));
    if (settings_.printsTitles) {
        // As on screen, and shorter still where the cell is narrower.
        const QString title = cutToWidth(thumbnailTitle(record.text("Title").simplified()), titleStyle(), cell.width(),
                                         thumbnailTitleMark);
        const double indent = alignedOffset(titleStyle().widthOf(title), cell.width(), Qt::AlignHCenter);
        printout.add(TextMark{frame.bottomLeft() + QPointF(indent, titleGap), title, titleStyle()});
    }
}

} // namespace orvane::client
