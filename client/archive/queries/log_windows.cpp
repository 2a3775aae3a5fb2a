#include "client/archive/queries/log_windows.h"

#include "client/core/captions/field_captions.h"
#include "client/core/common/conditions.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "platform/base/text.h"
#include "platform/widgets/input_method.h"

namespace orvane::client {

namespace {

const QString totalTimeCaption = "系统使用时间合计：";
const QString momentFormat = "yyyy.mm.dd  hh:nn:ss";

template<typename Control>
Control* criterion(Control* control, const QString& column)
{
    setCriterionColumn(control, column);
    return control;
}

QComboBox* codeCriterion(const QString& name, const QString& column, const QString& table)
{
    QComboBox* box = ui::editableComboBox(name);
    FillComboBox(box, "Name", "ID", table);
    return criterion(box, column);
}

/// Hours, minutes and seconds: 1.5 days are "36:00:00".
QString durationText(double days)
{
    const qint64 seconds = std::llround(days * 24 * 3600);
    return QString("%1:%2:%3").arg(seconds / 3600).arg(zeroPadded(seconds / 60 % 60, 2), zeroPadded(seconds % 60, 2));
}

} // namespace

RecordLogWindow::RecordLogWindow(const QString& name, const QString& caption, const Log& log)
    : QueryWindow(
        name, caption,
        {.view = log.view,
         .columns =
             GridColumns{{"QueryNo", "档案号", 110}, {"Title", "题名", 240}, {"ClassName", "分类", 120}} + log.columns,
         .orderField = "QueryNo"})
    , log_(log)
    , dates_(log.dateEdits)
{
    SetGridFldTitles(*DBGrid1);
}

void RecordLogWindow::arrangeCriteria(const QString& dateCaption, const QString& userCaption,
                                      const QString& computerCaption, const std::vector<ui::FormEntry>& own)
{
    auto* cbFLH = new DataComboBox("cbFLH");
    FillClassCodeCombo(cbFLH, "DocClassPhoto");
    std::vector<ui::FormEntry> entries = {
        {dateCaption, dates_.from},
        {"到", dates_.to},
        {userCaption, criterion(ui::chinese(ui::lineEdit("edUserName")), "UserName")},
        {computerCaption, criterion(ui::lineEdit("edMedTitle"), "ComputerName")},
        {fieldLabel("QueryNo", "档案号"), criterion(ui::lineEdit("edQueryNo"), "QueryNo")},
        {fieldLabel("Title", "题名"), criterion(ui::chinese(ui::lineEdit("edTitle")), "Title"), 2},
        {fieldLabel("ClassName", "分类"), criterion(cbFLH, "ClassName")},
    };
    entries.insert(entries.end(), own.begin(), own.end());
    arrange(ui::form(entries, 4), {countLabels()},
            {findButton(), excelButton(log_.excelTitle), printButton(log_.printTitle)});
    SetPanelFldCaptions(*Panel1);
}

Sql RecordLogWindow::condition() const
{
    return allOf({GetPanelWhereSQL(Panel1), dates_.condition(log_.dateColumn)});
}

TFormDocStatusQry::TFormDocStatusQry()
    : RecordLogWindow("FormDocStatusQry", "档案状态查询",
                      {.view = "DocStatusChgQry",
                       .columns = {{"UserName", "操作者", 80},
                                   {"ChgDate", "操作时间", 140},
                                   {"ComputerName", "操作电脑", 100},
                                   {"PrevStatus", "修改前", 70},
                                   {"NextStatus", "修改后", 70}},
                       .dateColumn = "ChgDate",
                       .dateEdits = "deChgDate",
                       .printTitle = "档案状态查询",
                       .excelTitle = "档案状态变化检索结果"})
{
    arrangeCriteria("操作日期 从", "操作者", "操作电脑",
                    {{"修改前", codeCriterion("cbDocStatusPrev", "PrevStatus", "DocStatus")},
                     {"修改后", codeCriterion("cbDocStatusNext", "NextStatus", "DocStatus")}});
}

TFormDownLoadQry::TFormDownLoadQry()
    : RecordLogWindow("FormDownLoadQry", "档案下载及打印查询",
                      {.view = "DocDownLoadQry",
                       .columns = {{"StatusName", "档案状态", 70},
                                   {"UserName", "下载者", 80},
                                   {"DownLoadTime", "下载时间", 140},
                                   {"ComputerName", "下载电脑", 100},
                                   {"DoTypeName", "操作类型", 70}},
                       .dateColumn = "DownLoadTime",
                       .dateEdits = "deDownLoadDate",
                       .printTitle = "档案下载查询",
                       .excelTitle = "下载检索结果"})
{
    arrangeCriteria("下载日期 从", "下载者", "下载电脑",
                    {{fieldLabel("SecretName", "密级"), codeCriterion("cbSecret", "SecretName", "DocSecret")},
                     {fieldLabel("PeriodName", "保管期限"), codeCriterion("cbPeriod", "PeriodName", "DocPeriod")},
                     {fieldLabel("StatusName", "档案状态"), codeCriterion("cbDocStatus", "StatusName", "DocStatus")},
                     {"操作类型", criterion(ui::editableComboBox("cbDoTypeName", {"下载", "打印"}), "DoTypeName")}});
}

TFormUserSysRec::TFormUserSysRec()
    : QueryWindow("FormUserSysRec", "系统使用情况查询",
                  {.view = "SysRecInfo",
                   .columns = {{"Department", "所属部门", 120, {}, {}, Qt::red},
                               {"UserName", "用户名", 100, {}, {}, Qt::blue},
                               {"ComputerName", "计算机名", 120},
                               {"StartTime", "进入系统时间", 160, {}, momentFormat},
                               {"EndTime", "退出系统时间", 160, {}, momentFormat, Qt::darkRed},
                               {"sUseTime", "使用系统时间", 100, Qt::AlignRight}},
                   .orderField = "StartTime",
                   .order = Qt::DescendingOrder,
                   .countCaption = "满足条件的记录数：",
                   .warnsOfCondition = true})
    , edUserBarcode(ui::lineEdit("edUserBarcode"))
    , edUserName(ui::chinese(ui::lineEdit("edUserName")))
    , edComputerName(ui::lineEdit("edComputerName"))
    , cbDepart(ui::chinese(ui::editableComboBox("cbDepart")))
    , LabelTime(ui::label("LabelTime"))
{
    FillComboBox(cbDepart, "Name", "Name", "StaffDepartment");
    followRows([this] { LabelTime->clear(); });
    arrange(ui::form({{"使用日期 从：", dates_.from},
                      {"到：", dates_.to},
                      {"所属部门：", cbDepart},
                      {"使用者编号：", edUserBarcode},
                      {"使用者：", edUserName},
                      {"使用的计算机名：", edComputerName}},
                     3),
            {countLabels(), totalTimeCaption, LabelTime},
            {findButton(), excelButton("检索结果"), printButton(windowTitle())});
}

Sql TFormUserSysRec::condition() const
{
    const QString workNo = edUserBarcode->text().trimmed();
    return allOf({dates_.condition("StartTime"), workNo.isEmpty() ? Sql() : equals("WorkNo", workNo),
                  contains("UserName", edUserName->text().trimmed()),
                  contains("ComputerName", edComputerName->text().trimmed()),
                  contains("Department", cbDepart->currentText().trimmed())});
}

void TFormUserSysRec::found(const Sql& condition)
{
    const Record total = lookUp("select sum(UseTime) as TotTime from SysRecInfo" + where(condition));
    LabelTime->setText(durationText(total.value("TotTime").toDouble()));
}

QString TFormUserSysRec::orderColumn(const QString& field) const
{
    // As a text, "10:00:00" would come before "9:00:00".
    return field == "sUseTime" ? "UseTime" : field;
}

QStringList TFormUserSysRec::footLines() const
{
    return QueryWindow::footLines() << totalTimeCaption + LabelTime->text();
}

} // namespace orvane::client
