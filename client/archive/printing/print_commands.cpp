#include "client/archive/printing/print_commands.h"

#include "client/archive/printing/print_window.h"
#include "client/archive/printing/standard_photo_page.h"
#include "client/archive/printing/template_page.h"
#include "client/archive/printing/text_pages.h"
#include "client/archive/printing/thumbnail_page.h"
#include "client/core/data/data_module.h"
#include "client/core/exports/grid_export.h"
#include "client/core/main_window/main_window.h"
#include "platform/printing/grid_printer.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

namespace {

/// The selected rows, or all of the list. Throws `Abort` when the user cancels their fetching.
QList<RowId> rowsToPrint(RecordList& list)
{
    if (list.grid().selectedCount() > 0)
        return list.grid().selectedRows();
    if (!list.GetAllRec())
        throw Abort();
    return list.rows().rowIds();
}

ChosenRecords chosenIn(RecordList& list)
{
    return [&list] {
        QList<Record> records;
        for (const RowId row : rowsToPrint(list))
            records.append(list.rows().record(row));
        return records;
    };
}

/// The page is made once the pending edits are saved, so that it prints what the archive holds.
void showPage(const std::function<PrintPage*()>& makePage)
{
    dm().SaveAllData();
    TFormPrnPhotoDoc(makePage()).showModal();
}

void ItemPrnAllTxtClick(TFormMain& main)
{
    RecordList& list = main.records();
    if (list.rows().isEmpty())
        return;
    dm().SaveAllData();
    const QList<RowId> rows = rowsToPrint(list);
    const printing::GridPrinter printer{
        .substitutions = {{"%[Title]", OrgName.isEmpty() ? SysCaption : OrgName}, {"%[Res]", countFoot(rows.size())}}};
    printer.preview(printing::tableOf(list.grid(), rows), &main);
}

void ItemPrnAllPhotoVolClick(RecordList& list)
{
    const int selected = list.grid().selectedCount();
    const QString question =
        selected > 0 ? QString("确认对所选的%1项记录打印照片册？").arg(selected) : "确认对全部列表记录打印照片册？";
    if (!list.rows().isEmpty() && prompts::confirm(question))
        showPage([&] { return new AlbumPage(chosenIn(list)); });
}

} // namespace

void attachPrinting(TFormMain& main)
{
    RecordList& list = main.records();
    const std::pair<const char*, std::function<PrintPage*()>> pages[] = {
        {"ItemPrnAllImgPrn", [&list] { return new TemplatePage(chosenIn(list)); }},
        {"ItemPrnAllThumbNailPrn", [&list] { return new ThumbnailPage(chosenIn(list)); }},
        {"ItemPrnCurStdPrn", [&list] { return new StandardPhotoPage(list.rows().current()); }},
        {"ItemPrnDocm", [] { return new CataloguePage(dm().ClientDSDocm.text("DocmNo")); }},
    };
    for (const auto& [item, makePage] : pages)
        main.commands().attach(item, std::bind_front(showPage, makePage));
    main.commands().attach("ItemPrnAllPhotoVolPrn", [&list] { ItemPrnAllPhotoVolClick(list); });
    main.commands().attach("ItemPrnAllTxtPrn", [&main] { ItemPrnAllTxtClick(main); });
}

} // namespace orvane::client
