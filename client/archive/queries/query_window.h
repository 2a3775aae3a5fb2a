// A window that lists the rows of one view which meet its criteria, counts them, and sorts them by a clicked title.
//
//     TFormX::TFormX() : QueryWindow("FormX", "查询", {.view = "XQry", .columns = {...}, .orderField = "Title"})
//     {
//         arrange(ui::form({{"题名：", edTitle}}), {countLabels()}, {findButton(), needingRows(DeleBtn)});
//     }
#pragma once

#include "client/archive/queries/result_window.h"

namespace orvane::client {

struct ViewQuery {
    QString view;
    GridColumns columns;
    QString orderField;
    Qt::SortOrder order = Qt::AscendingOrder;
    QString countCaption = "记录数：";
    bool multiSelect = false;
    bool warnsOfCondition = false; ///< a failed query also blames the criteria
};

/// Its rows are those of `ClientDS4`. It opens maximised.
class QueryWindow : public ResultWindow {
protected:
    QueryWindow(const QString& name, const QString& caption, const ViewQuery& query);

    QPushButton* findButton();
    /// The count's caption and `LabelNum`, which follows the rows.
    ui::Item countLabels();

    /// What the criteria ask for now; empty for all rows.
    virtual Sql condition() const = 0;
    /// After each query that succeeded, for further totals.
    virtual void found(const Sql& /*condition*/) {}
    /// The column of the view by which a column of the grid is sorted.
    virtual QString orderColumn(const QString& field) const { return field; }

    QStringList footLines() const override;

private:
    void FindBtnClick();
    void DBGrid1TitleClick(const QString& field);
    void DoSQl();

    const ViewQuery query_;
    Sql FWhere;
};

} // namespace orvane::client
