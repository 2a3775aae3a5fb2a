#include "client/core/exports/export_commands.h"

#include "client/core/data/data_module.h"
#include "client/core/exports/described_files.h"
#include "client/core/exports/grid_export.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

const QString recordsTitle = "照片档案记录";

bool saveAndFetchAll(RecordList& records)
{
    if (records.rows().isEmpty())
        return false;
    dm().SaveAllData();
    return records.GetAllRec();
}

void ItemWordDocClick(RecordList& records)
{
    if (saveAndFetchAll(records))
        GeneratWord(records.grid(), records.rows().count(), true, {}, ' ' + recordsTitle);
}

void ItemExcelDocClick(RecordList& records)
{
    if (saveAndFetchAll(records))
        GeneratExecel(records.grid(), records.rows().count(), true, {}, recordsTitle);
}

void ItemXMLDocClick(RecordList& records)
{
    if (saveAndFetchAll(records))
        GeneratXML(records.grid(), records.rows().count(), true, recordsTitle);
}

void ItemSaveOutClick(RecordList& records)
{
    if (!prepareFileOutput(records))
        return;
    if (const QString folder = askForOutputFolder(); !folder.isEmpty())
        DescribedFiles(folder).write(selectForOutput(records.grid()));
}

void BtnOutGrpClick(GroupList& groups)
{
    if (groups.rows().isEmpty())
        return;
    dm().SaveAllData();
    const int count = groups.rows().count();
    GeneratWord(groups.grid(), count, false, countFoot(count), "组记录");
}

} // namespace

void attachExports(TFormMain& main)
{
    const MainCommands& commands = main.commands();
    commands.attach("ItemWord", [&main] { ItemWordDocClick(main.records()); });
    commands.attach("ItemExcel", [&main] { ItemExcelDocClick(main.records()); });
    commands.attach("ItemXML", [&main] { ItemXMLDocClick(main.records()); });
    commands.attach("ItemSaveOutDoc", [&main] { ItemSaveOutClick(main.records()); });
    commands.attach("ItemOutGrp", [&main] { BtnOutGrpClick(main.groups()); });
}

bool prepareFileOutput(RecordList& records)
{
    if (records.rows().isEmpty())
        prompts::warning("无输出记录！");
    return saveAndFetchAll(records);
}

} // namespace orvane::client
