#include "client/archive/batch/batch_editing.h"

#include "client/archive/records/code_combos.h"
#include "client/archive/records/key_words.h"
#include "client/archive/records/status_rule.h"
#include "client/core/captions/field_captions.h"
#include "client/core/common/codes.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/progress.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

/// What users know a record by.
QString nameOf(const Record& record)
{
    const QString queryNo = record.text("QueryNo");
    return queryNo.isEmpty() ? record.text("Title").left(40) : queryNo;
}

void assign(ClientDataSet& records, RowId row, const BatchValues& values, const QString& className)
{
    for (const auto& [field, value] : values.fields)
        records.set(row, field, value);
    if (!values.classCode.isEmpty()) {
        records.set(row, "ClassCode", values.classCode);
        records.set(row, "ClassName", className);
        records.set(row, "QueryNo", automaticQueryNo(values.classCode, GetNextQueryNo(values.classCode)));
    }
    if (!values.statusName.isEmpty())
        fillStatusFields(records, row, values.statusName);
}

} // namespace

QStringList assignToRecords(ClientDataSet& records, const QList<RowId>& rows, const BatchValues& values)
{
    const QString className = values.classCode.isEmpty() ? QString() : dm().GetClassName(values.classCode);
    QStringList refused;
    const QuietWalk walk(records); // holds the list's scroll events, and returns to the current record
    TFormProgress progress("对记录赋值中...", rows.size());
    for (const RowId row : rows) {
        try {
            assign(records, row, values, className);
            records.applyUpdates(); // the next record's query number counts this one's
        } catch (const Error& failure) {
            records.cancelUpdates(row); // then it is known by what it was
            if (records.positionOf(row) >= 0)
                refused << nameOf(records.record(row)) + "：" + messageOf(failure);
        }
        if (!progress.advance())
            break;
    }
    return refused;
}

void attachBatchEditing(TFormMain& main)
{
    main.commands().attach("ItemEditBump", [&records = main.records()] {
        const qsizetype selected = records.grid().selectedCount();
        if (selected == 0)
            return prompts::warning("先选中需要批量编辑的记录！");
        if (!prompts::confirm("确认对所选的" + QString::number(selected) + "项记录进行编辑？"))
            return;
        dm().SaveAllData();
        TFormDocEditBump(records).showModal();
    });
}

TFormDocEditBump::TFormDocEditBump(RecordList& records)
    : Form("FormDocEditBump", "照片档案批量编辑", {800, 480})
    , records_(records)
    , cbStatusName(codeComboBox("cbStatusName", "DocStatus", "Name"))
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    layOut();
    FillClassCodeCombo(cbClassCode, "DocClassPhoto");
    SetFormIme(this);
    SetPanelFldCaptions(*this);
}

void TFormDocEditBump::layOut()
{
    const auto written = [this](const QString& field, auto* editor) {
        editors_.append({field, editor});
        return editor;
    };
    const auto text = [&](const QString& name, const QString& field) {
        return written(field, ui::chinese(new DataEdit(name)));
    };
    const auto memo = [&](const QString& name, const QString& field) {
        return written(field, ui::chinese(new DataMemo(name)));
    };
    const auto number = [&](const QString& name, const QString& field) {
        return written(field, new DataNumberEdit(name));
    };
    const auto code = [&](const QString& name, const QString& field, const QString& table, const QString& orderBy) {
        return written(field, codeComboBox(name, table, orderBy));
    };
    const auto optional = [&](int number) {
        const QString field = "Comm" + QString::number(number);
        QWidget* editor = text("edComm" + QString::number(number), field);
        markOptionalField(editor, field);
        return ui::FormEntry{fieldLabel(field, "备注" + QString::number(number)), editor};
    };

    ui::chinese(edKeyWords);
    written("KeyWords", edKeyWords);
    written("StatusName", cbStatusName);
    auto* BtnKey = ui::toolButton("BtnKey", "view-list-details", "选择主题词", {this, &TFormDocEditBump::BtnKeyClick});
    onEnter(edKeyWords, [this] { FKeyWordsOnEnter = edKeyWords->text(); });
    onExit(edKeyWords, {this, &TFormDocEditBump::edKeyWordsExit});

    QWidget* Panel1 = ui::panel(
        "Panel1",
        ui::form(
            {
                {fieldLabel("Title", "题名"), memo("memTitle", "Title"), 3},
                {fieldLabel("ClassCode", "分类"), cbClassCode, 2},
                {fieldLabel("QueryNo", "档案号"), ui::readOnly(new DataEdit("edQueryNo"))},
                {fieldLabel("PicMan", "制作者"), text("edPicMan", "PicMan")},
                {fieldLabel("PicDate", "制作时间"), written("PicDate", new DataDateEdit("dtPicDate"))},
                {fieldLabel("SerialNo", "流水号"), ui::readOnly(new DataNumberEdit("numSerialNo"))},
                {fieldLabel("PicPlace", "地点"), text("edPicPlace", "PicPlace")},
                {fieldLabel("People", "人物"), text("edPeople", "People")},
                {fieldLabel("ComeFrom", "来源"), code("cbProjectCode", "ComeFrom", "DocComeFrom", "ShowOrd")},
                {fieldLabel("MediaShape", "载体形态"), code("cbMediaShape", "MediaShape", "PhotoMediaType", "ShowOrd")},
                {fieldLabel("SecretName", "密级"), code("cbSecretName", "SecretName", "DocSecret", "ID")},
                {fieldLabel("PeriodName", "保管期限"), code("cbPeriodName", "PeriodName", "DocPeriod", "ID")},
                {fieldLabel("GroupNo", "组号"), text("edGroupNo", "GroupNo")},
                {fieldLabel("GroupSerialNo", "组内序号"), number("numGroupSerialNo", "GroupSerialNo")},
                {fieldLabel("StatusName", "档案状态"), cbStatusName},
                {fieldLabel("DocmNo", "案卷号"), text("edDocmNo", "DocmNo")},
                {fieldLabel("DocmPageNo", "页[序]号"), number("numDocmPageNo", "DocmPageNo")},
                {fieldLabel("Duty", "责任者"), text("edDuty", "Duty")},
                {fieldLabel("Content", "内容简介"), memo("memContent", "Content"), 3},
                {fieldLabel("KeyWords", "主题词"), ui::row({ui::grow(edKeyWords), BtnKey}), 3},
                {fieldLabel("SubmitName", "提交者"), ui::readOnly(new DataEdit("edSubmitName"))},
                {fieldLabel("DealName", "处理者"), ui::readOnly(new DataEdit("edDealName"))},
                {fieldLabel("ArchivesName", "归档者"), ui::readOnly(new DataEdit("edArchivesName"))},
                {fieldLabel("SubmitDate", "提交日期"), ui::readOnly(new DataDateEdit("dtSubmitDate"))},
                {fieldLabel("DealDate", "处理日期"), ui::readOnly(new DataDateEdit("dtDealDate"))},
                {fieldLabel("ArchivesDate", "归档日期"), ui::readOnly(new DataDateEdit("dtArchivesDate"))},
                {fieldLabel("Comment", "备注"), memo("memComment", "Comment"), 3},
                optional(1),
                optional(2),
                optional(3),
                optional(4),
            },
            3));
    setLayout(ui::column(
        {ui::grow(Panel1), ui::buttonRow({okButton("BtnOK", {this, &TFormDocEditBump::BtnOKClick}), cancelButton()})}));
}

BatchValues TFormDocEditBump::filledValues() const
{
    BatchValues values;
    for (const auto& [field, editor] : editors_) {
        if (editor->isBlank())
            continue;
        const QVariant value = editor->value();
        values.fields.append({field, value.typeId() == QMetaType::QString ? value.toString().trimmed() : value});
    }
    if (!cbStatusName->isBlank())
        values.statusName = cbStatusName->text().trimmed();

    if (const QString classText = cbClassCode->text().trimmed(); !classText.isEmpty()) {
        if (cbClassCode->shownEntry() < 0) {
            prompts::warning("分类“" + classText + "”不存在！");
            cbClassCode->setFocus();
            throw Abort();
        }
        values.classCode = cbClassCode->value().toString();
    }
    return values;
}

void TFormDocEditBump::BtnOKClick()
{
    const BatchValues values = filledValues();
    const QStringList refused = assignToRecords(records_.rows(), records_.grid().selectedRows(), values);
    records_.grid().clearSelection();
    if (refused.isEmpty())
        prompts::information("修改完成！");
    else
        prompts::warning("下列记录没有修改：\n" + refused.join('\n'));
    accept();
}

void TFormDocEditBump::BtnKeyClick()
{
    const QString words = SelectKeyWords(edKeyWords->text());
    if (words.isEmpty())
        return;
    const QString present = edKeyWords->text().trimmed();
    edKeyWords->setText(present.isEmpty() ? words : edKeyWords->text() + ' ' + words);
}

void TFormDocEditBump::edKeyWordsExit()
{
    const QString words = edKeyWords->text().trimmed();
    if (!words.isEmpty() && words != FKeyWordsOnEnter.trimmed())
        AddKeyWords(words);
}

} // namespace orvane::client
