#include "client/archive/queries/result_window.h"

#include "client/core/common/control_helpers.h"
#include "client/core/exports/grid_export.h"
#include "platform/printing/grid_printer.h"

namespace orvane::client {

DateRange::DateRange(const QString& name)
    : from(new DataDateEdit(name + "From"))
    , to(new DataDateEdit(name + "To"))
{
}

Sql DateRange::condition(const QString& column) const
{
    const auto limit = [&](const DataDateEdit* edit, const QString& comparison) {
        return edit->isBlank() ? Sql() : Sql("DateDiff(day,?," + column + ")" + comparison, edit->date());
    };
    return allOf({limit(from, ">=0"), limit(to, "<=0")});
}

ResultWindow::ResultWindow(const QString& name, const QString& caption, ClientDataSet& rows, GridColumns columns,
                           GridOptions options)
    : Form(name, caption, {640, 460})
    , Panel1(ui::make<QWidget>("Panel1"))
    , DBGrid1(new DataGrid("DBGrid1", rows, std::move(columns), options))
{
    rows.close();
}

void ResultWindow::arrange(QLayout* criteria, const ui::Items& totals, ui::Items buttons)
{
    criteria->setContentsMargins({});
    Panel1->setLayout(criteria);
    buttons.push_back(exitButton("ExitBtn"));
    setLayout(ui::column({Panel1, ui::grow(DBGrid1), ui::buttonRow(buttons, totals)}));
    SetFormIme(Panel1);
}

void ResultWindow::followRows(const std::function<void()>& update)
{
    const ClientDataSet* rows = &DBGrid1->rows();
    connect(rows, &ClientDataSet::reset, this, update);
    connect(rows, &ClientDataSet::rowRemoved, this, update);
    update();
}

QPushButton* ResultWindow::printButton(const QString& title, bool lineOverFooter)
{
    const auto print = [=, this] {
        printing::GridPrinter printer{.lineOverFooter = lineOverFooter};
        printer.afterGrid += printing::plainParagraphs("%[Res1]", {printing::heiTi, 11});
        printer.substitutions = {
            {"%[Title]", title}, {"%[Res]", footLines().value(0)}, {"%[Res1]", footLines().value(1)}};
        printer.preview(printing::tableOf(*DBGrid1, DBGrid1->rows().rowIds()), this);
    };
    return needingRows(ui::button("PrnBtn", "打印[&P]", print, "document-print"));
}

QPushButton* ResultWindow::excelButton(const QString& title)
{
    const auto save = [=, this] {
        GeneratExecel(*DBGrid1, DBGrid1->rows().count(), false, footLines().value(0), title);
    };
    QPushButton* button = ui::button("ExcelBtn", "&Excl文档", save, "x-office-spreadsheet");
    button->setToolTip("把检索结果生成Excel文档");
    return needingRows(button);
}

void ResultWindow::FormClose()
{
    DBGrid1->rows().close();
}

} // namespace orvane::client
