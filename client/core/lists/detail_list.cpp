#include "client/core/lists/detail_list.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "client/core/lists/column_widths.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/wrapping_tool_bar.h"

namespace orvane::client {

bool openDetails(ClientDataSet& rows, const QString& query)
{
    const ClientDataSet& records = dm().ClientDS1;
    if (!records.isOpen())
        return true;
    if (rows.hasChanges())
        saveOrDiscard(rows);
    if (!records.isEmpty())
        return OpenSQL(rows, Sql(query, records.integer("DocID")));
    rows.close();
    return true;
}

DetailList::DetailList(DataGrid* grid, const QString& toolBar, QString widthSection, int missingWidth)
    : grid_(grid)
    , toolBar_(new WrappingToolBar(toolBar, Qt::ToolButtonTextBesideIcon))
    , widthSection_(std::move(widthSection))
{
    setLayout(ui::column({ui::grow(grid_), toolBar_}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    ShowAttribFld(*grid_, widthSection_, missingWidth);
}

void DetailList::saveLayout(IniFile& settings) const
{
    SaveColWidthToIni(settings, widthSection_, *grid_);
}

QAction* DetailList::addButton(const QString& name, const ui::MenuEntry& entry)
{
    QAction* command = ui::action(this, entry);
    command->setIconText(entry.caption.section('[', 0, 0));
    toolBar_->addButton(name, command);
    return command;
}

QAction* DetailList::addDeleteButton(const QString& name, const ui::MenuEntry& entry)
{
    QAction* command = addButton(name, entry);
    enableWhile(command, [this] { return !rows().isEmpty() && LoginUser.bDelete; });
    connect(grid_, &DataGrid::deleteRequested, command, [command] {
        if (command->isEnabled())
            command->trigger();
    });
    return command;
}

void DetailList::enableWhile(QAction* command, const std::function<bool()>& condition)
{
    const auto follow = [=] { command->setEnabled(condition()); };
    connect(&rows(), &ClientDataSet::currentChanged, command, follow);
    connect(&rows(), &ClientDataSet::rowChanged, command, follow);
    follow();
}

void DetailList::appendRow(const std::function<bool()>& open)
{
    if (dm().ClientDS1.isEmpty())
        dm().ClientDS1.append();
    if (!rows().isOpen() && !open())
        return;
    rows().append();
    grid_->focusColumn(0);
}

} // namespace orvane::client
