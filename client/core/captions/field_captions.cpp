#include "client/core/captions/field_captions.h"

#include "client/core/common/data_routines.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/data_grid.h"

namespace orvane::client {
namespace {

constexpr auto labelledField = "labelledField";
constexpr auto optionalField = "optionalField";

const rPhotoItem* entryWith(const Captions& entries, QString rPhotoItem::*part, const QString& text)
{
    const auto found = std::ranges::find(entries, text, part);
    return found == entries.end() ? nullptr : &*found;
}

/// The entry of the record field that the control's property names.
const rPhotoItem* entryOf(const QWidget* control, const char* property)
{
    const QVariant field = control->property(property);
    return field.isValid() ? entryWith(FieldCaptions, &rPhotoItem::SurName, field.toString()) : nullptr;
}

} // namespace

const Captions DocmFieldCaptions = {
    {"DocmNo", "案卷号"},    {"DocmName", "案卷名"},     {"MinDate", "开始时间"},
    {"MaxDate", "结束时间"}, {"ComeInDate", "进馆日期"}, {"StorePlace", "存放位置"},
    {"Comment", "备注"},     {"OperatDate", "录入时间"}, {"OperatorName", "录入者"},
};

const Captions GrpFieldCaptions = {
    {"YearNum", "年份"},     {"GroupNo", "组号"},     {"GroupName", "组名"},      {"ClassName", "分类"},
    {"MinDate", "开始时间"}, {"MaxDate", "结束时间"}, {"PicPlace", "地点"},       {"Orgi", "活动组织者"},
    {"Subj", "活动主题"},    {"PhotoNum", "数量"},    {"OperatDate", "录入时间"}, {"OperatorName", "录入者"},
};

void ChgCommDisName()
{
    FieldCaptions.clear();
    runCommand([] {
        for (const Record& row : lookUpAll("select SurName,DisName,IsUsed from DocCommFld order by ID"))
            FieldCaptions.append({row.text("SurName"), row.text("DisName"), row.flag("IsUsed")});
        fieldCaptionsChanged.raise();
    });
}

QString GetDisName(const Captions& entries, const QString& SurName)
{
    const rPhotoItem* entry = entryWith(entries, &rPhotoItem::SurName, SurName);
    return entry ? entry->DisName : QString();
}

QString GetSurName(const Captions& entries, const QString& DisName)
{
    const rPhotoItem* entry = entryWith(entries, &rPhotoItem::DisName, DisName);
    return entry ? entry->SurName : QString();
}

bool GetFieldIsUsed(const Captions& entries, const QString& SurName)
{
    const rPhotoItem* entry = entryWith(entries, &rPhotoItem::SurName, SurName);
    return entry && entry->IsUsed;
}

QLabel* fieldLabel(const QString& SurName, const QString& designedText)
{
    QLabel* label = ui::label("lb" + SurName, designedText);
    label->setProperty(labelledField, SurName);
    return label;
}

void markOptionalField(QWidget* editor, const QString& SurName)
{
    editor->setProperty(optionalField, SurName);
}

void SetGridFldTitles(DataGrid& grid)
{
    const GridColumns columns = grid.columns();
    for (const GridColumn& column : columns) {
        if (const rPhotoItem* entry = entryWith(FieldCaptions, &rPhotoItem::SurName, column.field))
            grid.column(column.field).caption = entry->DisName;
    }
}

void SetFormFldCaptions(const QWidget& form)
{
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (const rPhotoItem* entry = entryOf(label, labelledField))
            label->setText(entry->DisName);
    }
}

void SetPanelFldCaptions(const QWidget& panel)
{
    SetFormFldCaptions(panel);
    for (QWidget* editor : panel.findChildren<QWidget*>()) {
        if (const rPhotoItem* entry = entryOf(editor, optionalField))
            editor->setEnabled(entry->IsUsed);
    }
}

} // namespace orvane::client
