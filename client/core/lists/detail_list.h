// What the lists of the current record's attachments and metadata share: an editable grid over a tool bar.
#pragma once

#include "platform/widgets/data_grid.h"
#include "platform/widgets/menus.h"

namespace orvane {
class IniFile;
class WrappingToolBar;
} // namespace orvane

namespace orvane::client {

/// Loads `rows` with those of the current record, after saving their pending edits; closes them when there is no
/// record. `query` takes the record's key. A failing query is shown and gives false.
bool openDetails(ClientDataSet& rows, const QString& query);

class DetailList : public QWidget {
public:
    /// Stores the column widths.
    void saveLayout(IniFile& settings) const;

protected:
    /// The widths are kept in `widthSection`, where `missingWidth` stands for a damaged one.
    DetailList(DataGrid* grid, const QString& toolBar, QString widthSection, int missingWidth);

    ClientDataSet& rows() const { return grid_->rows(); }
    DataGrid& grid() const { return *grid_; }

    /// The button shows the entry's caption without its key.
    QAction* addButton(const QString& name, const ui::MenuEntry& entry);
    /// The same for the command that also answers the Delete key, and needs a row and the right to delete.
    QAction* addDeleteButton(const QString& name, const ui::MenuEntry& entry);
    /// Keeps the command enabled while the condition on the rows holds.
    void enableWhile(QAction* command, const std::function<bool()>& condition);

    /// Appends a row and puts the cursor into it. An empty record list gets a record first.
    void appendRow(const std::function<bool()>& open);

private:
    DataGrid* const grid_;
    WrappingToolBar* const toolBar_;
    const QString widthSection_;
};

} // namespace orvane::client
