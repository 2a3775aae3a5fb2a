#include "client/archive/search/search_frames.h"

#include "client/core/captions/field_captions.h"
#include "client/core/common/conditions.h"
#include "client/core/common/control_helpers.h"
#include "client/core/tree/document_tree.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

Sql SearchFrame::GetBaseSQL() const
{
    QList<Sql> all;
    for (const auto& condition : conditions_)
        all << condition();
    return allOf(all);
}

QLineEdit* SearchFrame::textEdit(const QString& name, const QString& column)
{
    QLineEdit* edit = ui::chinese(ui::lineEdit(name));
    conditions_ << [=] { return contains(column, edit->text().trimmed()); };
    return edit;
}

DataComboBox* SearchFrame::codeCombo(const QString& name, const QString& column, const QString& table,
                                     const QString& orderBy)
{
    auto* combo = ui::chinese(new DataComboBox(name));
    FillDBComboBoxEh(combo, "Name", orderBy, table);
    conditions_ << [=] { return contains(column, combo->text().trimmed()); };
    return combo;
}

QLineEdit* SearchFrame::dateEdit(const QString& name, const QString& column)
{
    const QString forms = "YYYY,YYYY-MM,YYYY-MM-DD";
    QLineEdit* edit = ui::hinted(ui::lineEdit(name), forms);
    edit->setPlaceholderText(forms);
    conditions_ << [=] {
        Sql condition = GetDateCondSQL("=", edit->text(), column);
        if (condition.isEmpty())
            edit->clear();
        return condition;
    };
    return edit;
}

DataComboBox* SearchFrame::classCombo(const std::function<Sql(const QString&, const QString&)>& condition)
{
    auto* combo = new DataComboBox("cbFLH");
    FillClassCodeCombo(combo, "DocClass");
    conditions_ << [=] {
        const QString text = combo->text().trimmed();
        if (text.isEmpty())
            return Sql();
        if (combo->shownEntry() < 0) {
            prompts::warning("分类“" + text + "”不存在！");
            combo->setFocus();
            throw Abort();
        }
        return condition(combo->value().toString(), text);
    };
    return combo;
}

void SearchFrame::arrange(const std::vector<ui::FormEntry>& entries)
{
    setLayout(ui::column({ui::form(entries, 2), ui::stretch()}));
}

TfrmQryDoc::TfrmQryDoc()
{
    const auto asInTheTree = [](const QString& code, const QString&) {
        return GetNodeSQL({code, "ClassCode", {}, {}});
    };
    arrange({
        {fieldLabel("Title", "题名"), textEdit("edTitle", "Title")},
        {fieldLabel("ClassCode", "分类号"), classCombo(asInTheTree)},
        {fieldLabel("QueryNo", "档案号"), textEdit("edDescrip", "QueryNo")},
        {fieldLabel("PicMan", "制作者"), textEdit("edPicMan", "PicMan")},
        {fieldLabel("PicDate", "制作时间"), dateEdit("edPicDate", "PicDate")},
        {fieldLabel("PicPlace", "地点"), textEdit("edPicPlace", "PicPlace")},
        {fieldLabel("People", "人物"), textEdit("edPhotoNo", "People")},
        {fieldLabel("ComeFrom", "来源"), codeCombo("cbProjectCode", "ComeFrom", "DocComeFrom", "ShowOrd")},
        {fieldLabel("SecretName", "密级"), codeCombo("cbSecret", "SecretName", "DocSecret", "ID")},
        {fieldLabel("PeriodName", "保管期限"), codeCombo("cbPeriod", "PeriodName", "DocPeriod", "ID")},
    });
}

TfrmQryDocm::TfrmQryDocm()
{
    arrange({
        {"案卷号", textEdit("edTitle", "DocmNo")},
        {"案卷名", textEdit("edDescrip", "DocmName")},
        {"开始时间", dateEdit("edPicDate", "MinDate")},
        {"进馆日期", dateEdit("edPicPlace", "ComeInDate")},
        {"存放位置", textEdit("edPicMan", "StorePlace")},
        {"备注", textEdit("edPhotoNo", "Comment")},
    });
}

TfrmQryGrp::TfrmQryGrp()
{
    const auto byShownText = [](const QString&, const QString& text) { return contains("ClassName", text); };
    arrange({
        {"年度", textEdit("edYearNum", "YearNum")},
        {"组号", textEdit("edGroupNo", "GroupNo")},
        {"组名", textEdit("edGroupName", "GroupName")},
        {"分类", classCombo(byShownText)},
        {"开始时间", dateEdit("edPicDate", "MinDate")},
        {"地点", textEdit("edPicPlace", "PicPlace")},
        {"活动组织者", codeCombo("cbOrgi", "Orgi", "DocGroupOrgi", "ShowOrd")},
        {"活动主题", codeCombo("cbSubj", "Subj", "DocGroupSubj", "ShowOrd")},
    });
}

} // namespace orvane::client
