#include "client/archive/queries/statistics_window.h"

#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/busy_cursor.h"

namespace orvane::client {

namespace {

const QString countField = "数目";

} // namespace

TFormDocStatic::TFormDocStatic()
    : ResultWindow("FormDocStatic", "照片档案统计", dm().ClientDSProcedure, {}, {})
    , cbItem(ui::comboBox("cbItem", {"分类号", "密级", "保管期限", "载体形态"}))
    , lbResult(ui::label("lbResult"))
{
    DBGrid1->setCellColors([&rows = DBGrid1->rows()](const Record& row, const QString&) {
        const bool isEven = (rows.positionOf(row.id()) + 1) % 2 == 0;
        return CellColors{.background = isEven ? QColor(196, 196, 255) : QColor(221, 221, 255)};
    });
    arrange(ui::row({"归档日期  从：", archived_.from, "到：", archived_.to, "统计项目：", cbItem}), {lbResult},
            {ui::button("FindBtn", "统计[&S]", {this, &TFormDocStatic::FindBtnClick}, "office-chart-bar"),
             printButton(windowTitle(), false), excelButton("统计结果")});
}

void TFormDocStatic::FindBtnClick()
{
    ClientDataSet& rows = DBGrid1->rows();
    rows.close();
    lbResult->clear();
    const QDate from = archived_.from->isBlank() ? QDate(1980, 1, 1) : archived_.from->date();
    const QDate to = archived_.to->isBlank() ? QDate::currentDate() : archived_.to->date();

    const BusyCursor busy;
    dm().AppServer().PhotoStatic(from.startOfDay(), to.startOfDay(), cbItem->currentText(), PhotoDocType);
    try {
        rows.open(Sql());
    } catch (const Error& failure) {
        throw Error("无法打开统计结果：" + messageOf(failure));
    }
    lbResult->setText(QString("合计照片数：%1").arg(GetSumPhotoCount()));
    foot_ =
        "归档日期从：" + archived_.from->text() + "  到：" + archived_.to->text() + QString(8, ' ') + lbResult->text();
    DBGrid1->column(countField).alignment = Qt::AlignRight;
    DBGrid1->setColumnWidth(DBGrid1->columnIndex(countField), 60);
}

qint64 TFormDocStatic::GetSumPhotoCount() const
{
    qint64 sum = 0;
    for (const Record& row : DBGrid1->rows().records())
        sum += row.integer(countField);
    return sum;
}

} // namespace orvane::client
