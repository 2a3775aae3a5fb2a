#include "client/core/lists/record_list.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_commands.h"
#include "platform/widgets/prompts.h"

#include <QElapsedTimer>

namespace orvane::client {
namespace {

const ListKind records{.type = QryType::Records,
                       .panel = "PanelFile",
                       .grid = "DBGridPhoto",
                       .table = "Doc",
                       .captions = FieldCaptions,
                       .section = "DocInptFld",
                       .defaultColumns = {"QueryNo", "ClassName", "Title", "MediaShape"},
                       .defaultOrder = "QueryNo",
                       .editItem = "ItemEdit",
                       .columnsItem = "ItemSetListItem",
                       .toolBarItem = "ItemToolBar"};

} // namespace

RecordList::RecordList(const MainCommands& commands)
    : ArchiveList(records, dm().ClientDS1, commands, "DocID=0")
{
    commands.attach("ItemDelete", {this, &RecordList::BtnDeleteClick});
    commands.attach("ItemRefresh", {this, &RecordList::BtnRefreshClick});
    commands.attach("ItemSeleAll", {this, &RecordList::ItemSeleAllClick});
    commands.attach("ItemSeleRev", {this, &RecordList::ItemSeleRevClick});
    connect(&grid(), &DataGrid::deleteRequested, this, [&commands] { commands.run("ItemDelete"); });
    fieldCaptionsChanged.connect(this, [this] { SetGridFldTitles(grid()); });
}

// Not the volumes and groups: this list also loads when a new one of those appears, which is not filled in yet.
void RecordList::saveBeforeLoading()
{
    for (ClientDataSet* dataSet : {&dm().ClientDSExif, &dm().ClientDS2, &rows()})
        saveOrDiscard(*dataSet);
}

bool RecordList::open(const Sql& query)
{
    return dm().GlobalClientDS.OpenPagedDataSet(query);
}

void RecordList::locate(const QVariant& key)
{
    int position = 0;
    const auto found = [&] {
        while (position < rows().count() && rows().valuesAt(position).first() != key)
            ++position;
        return position < rows().count();
    };
    if (!found())
        fetchRest("记录获取中...", found);
    rows().moveTo(position);
}

bool RecordList::fetchRest(const QString& caption, const std::function<bool()>& enough)
{
    TClientDS& paging = dm().GlobalClientDS;
    if (paging.AllFetched())
        return true;
    TFormProgress progress(caption, paging.TotalCount());
    // A packet takes a few milliseconds: painting the windows after each one would take longer than the fetching.
    constexpr int oftenEnough = 20; // milliseconds
    QElapsedTimer sinceShown;
    for (int counted = 0;;) {
        if (!sinceShown.isValid() || sinceShown.hasExpired(oftenEnough)) {
            if (!progress.advance(rows().count() - counted))
                return false;
            counted = rows().count();
            sinceShown.start();
        }
        const bool wasLast = paging.IsAllRecFetched();
        if ((enough && enough()) || wasLast)
            return true;
    }
}

void RecordList::ItemSeleAllClick()
{
    fetchRest("记录获取中...");
    grid().selectAll();
}

void RecordList::ItemSeleRevClick()
{
    fetchRest("记录选取中...");
    grid().invertSelection();
}

void RecordList::BtnDeleteClick()
{
    if (rows().isEmpty())
        return;
    const QList<RowId> selected = grid().selectedRows();
    const bool several = selected.size() >= 2;
    if (!prompts::confirm(several ? QString("确认删除所选的%1项记录？").arg(selected.size())
                                  : "确认删除检索号为“" + rows().text("QueryNo") + "”的记录？"))
        return;
    deleteRecords(several ? selected : QList{rows().bookmark()});
    grid().clearSelection();
}

void RecordList::deleteRecords(const QList<RowId>& records)
{
    dm().SaveAllData(); // the server then knows every file that is to go
    bool recounted = false;
    withOneScroll([&] {
        std::optional<TFormProgress> progress;
        if (records.size() > 1)
            progress.emplace("删除记录...", records.size());
        for (const RowId row : records) {
            if (rows().positionOf(row) >= 0)
                recounted |= deleteRecord(row);
            if (progress && !progress->advance())
                break;
        }
        if (rows().isEmpty())
            rows().askForMore();
    });
    if (recounted)
        groupsRecounted.raise();
}

bool RecordList::deleteRecord(RowId row)
{
    const qint64 key = rows().record(row).integer("DocID");
    const QString group = lookUp(Sql("select GroupNo from Doc where ID=?", key)).text("GroupNo");
    deleteRow(row, lookUpTexts(Sql("select PhotoFile from DocAttrib where DocID=?", key))
                       + lookUpTexts(Sql("select FileName from DocVideoImg where DocID=?", key)));
    recordDeleted.raise(key);
    if (group.isEmpty())
        return false;
    dm().AppServer().DocGroupNumUpd(group);
    return true;
}

} // namespace orvane::client
