// Prints the rows of a grid as a table across the page, between a heading and result lines.
#pragma once

#include "platform/dataset/record.h"
#include "platform/printing/printout.h"
#include "platform/printing/text_layout.h"

#include <QMap>

class QWidget;

namespace orvane {
class DataGrid;
}

namespace orvane::printing {

struct PrintedColumn {
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PrintedTable {
    QList<PrintedColumn> columns;
    QList<QStringList> rows;
};

/// These rows of the grid, in the columns that it shows.
PrintedTable tableOf(const DataGrid& grid, const QList<RowId>& rows);

/// Columns take the widths that their contents need, rows grow with their wrapped texts, and the column titles are
/// repeated on every page. As it is made, it prints "%[Title]", the date of "%[TODAY]", the table, and "%[Res]".
struct GridPrinter {
    Paragraphs beforeGrid = plainParagraphs("%[Title]", {heiTi, 19}, Qt::AlignHCenter)
                            + plainParagraphs("打印日期：%[TODAY]\n", {}, Qt::AlignRight);
    Paragraphs afterGrid = plainParagraphs("\n%[Res]", {heiTi, 11});
    QString pageFooter = "页： &[Page]";
    bool lineOverFooter = false;

    /// Placeholders such as "%[Title]" with their texts. "%[TODAY]" is known without an entry.
    QMap<QString, QString> substitutions;

    Printout pages(const PrintedTable& table, const Paper& paper) const;
    void preview(const PrintedTable& table, QWidget* parent) const;
};

} // namespace orvane::printing
