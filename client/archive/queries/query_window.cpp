#include "client/archive/queries/query_window.h"

#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/prompts.h"

#include <QHeaderView>

namespace orvane::client {

QueryWindow::QueryWindow(const QString& name, const QString& caption, const ViewQuery& query)
    : ResultWindow(name, caption, dm().ClientDS4, query.columns,
                   {.multiSelect = query.multiSelect, .rowSelect = true, .autoFit = true})
    , query_(query)
{
    const QColor moneyGreen(192, 220, 192);
    DBGrid1->horizontalHeader()->setPalette(QPalette(moneyGreen));
    DBGrid1->setSortMarker(query.orderField, query.order);
    onSignal(DBGrid1, &DataGrid::titleClicked, this, &QueryWindow::DBGrid1TitleClick);
    MaximizeForm(this);
}

QPushButton* QueryWindow::findButton()
{
    return ui::button("FindBtn", "查找[&F]", {this, &QueryWindow::FindBtnClick}, "edit-find");
}

ui::Item QueryWindow::countLabels()
{
    QLabel* LabelNum = ui::label("LabelNum");
    LabelNum->setMinimumWidth(50);
    followRows([LabelNum, &rows = DBGrid1->rows()] {
        LabelNum->setText(rows.isOpen() ? QString::number(rows.count()) : QString());
    });
    return ui::row({query_.countCaption, LabelNum});
}

QStringList QueryWindow::footLines() const
{
    return {query_.countCaption + QString::number(DBGrid1->rows().count())};
}

void QueryWindow::FindBtnClick()
{
    FWhere = condition();
    DoSQl();
}

void QueryWindow::DBGrid1TitleClick(const QString& field)
{
    if (!DBGrid1->rows().isOpen())
        return;
    DBGrid1->toggleSortMarker(field);
    DoSQl();
}

void QueryWindow::DoSQl()
{
    const QString order =
        orderColumn(DBGrid1->sortField()) + (DBGrid1->sortOrder() == Qt::DescendingOrder ? " DESC" : "");
    const BusyCursor busy;
    if (OpenSQL(DBGrid1->rows(), Sql("select * from " + query_.view) + where(FWhere) + Sql(" order by " + order)))
        found(FWhere);
    else if (query_.warnsOfCondition)
        prompts::warning(MsgStrs::badCondition);
}

} // namespace orvane::client
