#include "client/core/lists/binding_lists.h"

#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/lists/record_list.h"
#include "client/core/main_window/main_commands.h"
#include "client/core/tree/document_tree.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

/// No volume or group has it. The empty number would match every record that is in none.
const QString noNumber = "-1";

const ListKind volumes{.type = QryType::Volumes,
                       .panel = "PanelDocm",
                       .grid = "DBGridDocm",
                       .table = "DocDocm",
                       .captions = DocmFieldCaptions,
                       .section = "DocDocmInptFld",
                       .defaultColumns = {"DocmNo", "DocmName", "ComeInDate"},
                       .defaultOrder = "DocmNo",
                       .editItem = "ItemEditDocm",
                       .columnsItem = "ItemSetFldDocm",
                       .toolBarItem = "ItemDocmToolBar"};

const ListKind groups{.type = QryType::Groups,
                      .panel = "PanelGrp",
                      .grid = "DBGridGrp",
                      .table = "DocGroup",
                      .captions = GrpFieldCaptions,
                      .section = "DocGrpInptFld",
                      .defaultColumns = {"YearNum", "GroupNo", "GroupName"},
                      .defaultOrder = "GroupNo",
                      .editItem = "ItemEditGrp",
                      .columnsItem = "ItemSetFldGrp",
                      .toolBarItem = "ItemGrpToolBar"};

} // namespace

BindingList::BindingList(const ListKind& kind, ClientDataSet& rows, const MainCommands& commands, RecordList& records,
                         Binding binding)
    : ArchiveList(kind, rows, commands, equals(binding.numberField, noNumber))
    , records_(records)
    , binding_(std::move(binding))
{
}

void BindingList::showRecords()
{
    const QString number = rows().text(binding_.numberField);
    records_.DoSQL(equals(binding_.numberField, number.isEmpty() ? noNumber : number));
}

void BindingList::BtnDeleteClick()
{
    const RowId row = rows().bookmark();
    if (row == noRow || !prompts::confirm(binding_.question.arg(rows().text(binding_.numberField))))
        return;
    dm().SaveAllData(); // the check must see the records as they were edited
    if (rows().positionOf(row) < 0)
        return; // it was new, and has just been discarded

    const Record doomed = rows().record(row);
    const QString number = doomed.text(binding_.numberField);
    if (!number.isEmpty() && anyRow("Doc", equals(binding_.numberField, number)))
        return prompts::warning(binding_.inUse);
    deleteRow(row, storedFilesOf(doomed.integer(keyField())));
}

VolumeList::VolumeList(const MainCommands& commands, RecordList& records)
    : BindingList(volumes, dm().ClientDSDocm, commands, records,
                  {"DocmNo", "确认删案卷号为“%1”的记录？", "该卷内有记录，不能删除！"})
{
    commands.attach("ItemDeleteDocm", {this, &VolumeList::BtnDeleteClick});
    commands.attach("ItemRefreshDocm", {this, &VolumeList::BtnRefreshClick});
    rows().afterScroll.connect(this, [this, &records] {
        if (!rows().isEmpty() || !records.rows().isEmpty())
            OpenDocmCont();
    });
}

GroupList::GroupList(const MainCommands& commands, RecordList& records, DocumentTree& tree)
    : BindingList(groups, dm().ClientDSGrp, commands, records,
                  {"GroupNo", "确认删案组号为“%1”的记录？", "该档案组内有记录，不能删除！"})
    , tree_(tree)
{
    commands.attach("ItemDeleteGrp", {this, &GroupList::BtnDeleteClick});
    commands.attach("ItemRefreshGrp", {this, &GroupList::BtnRefreshClick});
    onSignal(&grid(), &DataGrid::cellClicked, this, &GroupList::DBGridGrpCellClick);
    reloaded.connect(this, [this, &records] {
        if (rows().isOpen() && rows().isEmpty() && !records.rows().isEmpty())
            OpenGrpCont();
    });
    records.groupsRecounted.connect(this, [this] {
        if (dm().selectedNode.FieldName == "YearNum")
            BtnRefreshClick();
    });
}

void GroupList::BtnRefreshClick()
{
    dm().SaveAllData();
    tree_.refillGroups();
    BindingList::BtnRefreshClick();
}

QStringList GroupList::storedFilesOf(qint64 key) const
{
    return lookUpTexts(Sql("select FileName from DocGroupDocInpt where GroupID=?", key));
}

void GroupList::DBGridGrpCellClick()
{
    if (rows().isEmpty())
        return;
    OpenGrpCont();
    groupClicked.raise();
}

} // namespace orvane::client
