// The shape that the query windows share: criteria over a grid, and totals and buttons below it.
#pragma once

#include "platform/widgets/data_grid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/form.h"

namespace orvane::client {

/// Two dates of a criteria panel, either of which may be left empty.
struct DateRange {
    /// The edits are named `name` + "From" and `name` + "To".
    explicit DateRange(const QString& name);

    /// The column's day lies between the two, both included. Throws when a text is no date.
    Sql condition(const QString& column) const;

    DataDateEdit* const from;
    DataDateEdit* const to;
};

class ResultWindow : public Form {
protected:
    /// `rows` is closed now, and again with the window.
    ResultWindow(const QString& name, const QString& caption, ClientDataSet& rows, GridColumns columns,
                 GridOptions options);

    /// The last step of a constructor. The button "返回" follows `buttons`.
    void arrange(QLayout* criteria, const ui::Items& totals, ui::Items buttons);

    /// Has a button or an action enabled exactly while the grid has rows.
    template<typename Control>
    Control* needingRows(Control* control)
    {
        followRows([this, control] { control->setEnabled(!DBGrid1->rows().isEmpty()); });
        return control;
    }
    /// Runs now, and whenever the number of rows may have changed.
    void followRows(const std::function<void()>& update);

    QPushButton* printButton(const QString& title, bool lineOverFooter = true);
    QPushButton* excelButton(const QString& title);
    /// The lines below the printed grid. The first also ends the workbook.
    virtual QStringList footLines() const = 0;

    void FormClose() override;

    QWidget* const Panel1; ///< holds the criteria
    DataGrid* const DBGrid1;
};

} // namespace orvane::client
