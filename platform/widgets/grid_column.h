// A column of a data grid: `{"Title", "题名", 200}`, `{.field = "FileSize", .caption = "大小", .format = "#,##0"}`.
#pragma once

#include "platform/dataset/record.h"
#include "platform/widgets/commands.h"

#include <QColor>

namespace orvane {

/// A Boolean field is shown as a check box. A field that the dataset lacks leaves the column empty.
struct GridColumn {
    QString field{};
    /// The field's name when empty.
    QString caption{};
    /// In pixels; 0 leaves it to the grid.
    int width = 0;
    /// Of cells and title. Without one, numbers stand at the right and the rest at the left.
    Qt::Alignment alignment{};
    /// As `formatted` takes it.
    QString format{};
    QColor textColor{};
    bool readOnly = false;
    /// Shows stars in place of the text.
    bool masked = false;
    QStringList pickList{};
    /// Gets a typed text that the pick list lacks, which then joins the list unless this throws.
    std::function<void(const QString&)> notInList{};
    /// Gives the cell's editor a button.
    Command editButton{};

    /// What the column shows for a row.
    QString textOf(const Record& row) const;
};

using GridColumns = QList<GridColumn>;

/// An invalid colour leaves the grid's own.
struct CellColors {
    QColor text{};
    QColor background{};
    QColor selectedText{};
};

} // namespace orvane
