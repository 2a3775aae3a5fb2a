#include "client/archive/entry/record_entry_window.h"

#include "client/archive/binding/binding_dialogs.h"
#include "client/archive/binding/group_window.h"
#include "client/archive/binding/volume_window.h"
#include "client/archive/records/code_combos.h"
#include "client/archive/records/key_words.h"
#include "client/archive/records/status_rule.h"
#include "client/core/captions/field_captions.h"
#include "client/core/common/codes.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/base/text.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/prompts.h"

#include <QScopedValueRollback>

namespace orvane::client {
namespace {

/// What a copy leaves to the new record, or empty.
const QString notCopied = "DocID,QueryNo,ClassName,SerialNo,SerialNoShw,GroupSerialNo,ArchivesDate,ArchivesStaffID,"
                          "ArchivesName,SubmitStaffID,SubmitName,SubmitDate,LengthTime,PhotoFile";

/// The required editors and the optional ones that name a field in their hint: the column, and the words to use
/// where the catalogue lacks it.
struct NamedEditor {
    const char* editor;
    const char* field;
    const char* words;
};

constexpr NamedEditor namedEditors[] = {
    {"memTitle", "Title", "题名"},         {"cbClassCode", "ClassName", "分类"}, {"edPicMan", "PicMan", "制作者"},
    {"dtPicDate", "PicDate", "制作时间"},  {"edPicPlace", "PicPlace", "地点"},   {"edPeople", "People", "人物"},
    {"memContent", "Content", "内容简介"},
};

} // namespace

TFormDocInpt::TFormDocInpt(TFormMain& main)
    : EntryWindow("FormDocInpt", "照片档案录入", {800, 427}, main, dm().ClientDS1)
    , memTitle(ui::chinese(new DataMemo("memTitle", {rows_, "Title"})))
    , cbClassCode(new DataComboBox("cbClassCode", {rows_, "ClassCode"}))
    , edQueryNo(edit("edQueryNo", "QueryNo"))
    , edPicMan(edit("edPicMan", "PicMan", true))
    , dtPicDate(dateEdit("dtPicDate", "PicDate"))
    , edPicPlace(edit("edPicPlace", "PicPlace", true))
    , edPeople(edit("edPeople", "People", true))
    , memContent(ui::chinese(new DataMemo("memContent", {rows_, "Content"}, 3)))
    , edKeyWords(edit("edKeyWords", "KeyWords", true))
{
    const MainCommands& commands = main.commands();
    BtnNew = toolButton("BtnNew", "新增[&W]", "document-new", "新增档案记录", [this] { BtnNewClick(true); });
    BtnDup = toolButton("BtnDup", "复制[&C]", "edit-copy", "复制当前档案资料", {this, &TFormDocInpt::BtnDupClick});
    BtnDelete =
        toolButton("BtnDelete", "删除[&D]", "edit-delete", "删除当前档案", {this, &TFormDocInpt::BtnDeleteClick});
    auto* ToolBarEdit =
        ui::panel("ToolBarEdit", ui::row({BtnNew, BtnDup, BtnDelete,
                                          toolButton("BtnSave", "保存[&S]", "document-save", "保存当前档案信息",
                                                     {this, &TFormDocInpt::BtnSaveClick}),
                                          toolButton("BtnReadFile", "读入[&R]", "document-import", "读入图像文件",
                                                     [this] { main_.photoImport().BtnFileReadClick(); }),
                                          ui::stretch()}));
    PanelEdit = editors();
    pcDocInpt = ui::tabs("pcDocInpt", {{"tsEdit", "著录信息[&T]", ui::column({PanelEdit, ToolBarEdit})}});
    auto* PanelBot = ui::panel(
        "PanelBot", ui::row({navigator(), ui::stretch(), ui::label("Label26", "注：红色标签输入项为必填项目", Qt::red),
                             ui::stretch(), ui::hinted(exitButton(), "返回主界面")}));
    setLayout(ui::column({ui::grow(pcDocInpt), PanelBot}));
    setRequired({memTitle, cbClassCode, edPicMan, edPicPlace, dtPicDate});

    BtnDelete->setEnabled(commands.isOffered("ItemDelete"));
    BtnNew->setEnabled(commands.isOffered("ItemNew"));
    BtnDup->setEnabled(commands.isOffered("ItemNew"));
    SetFormIme(PanelEdit);
    rows_.onFieldChanged("KeyWords", this, [this] { KeyWordsChange(); });
    rows_.onFieldChanged("StatusName", this, [this] { StatusNameChange(); });
    edQueryNo->beforeCommit.connect(this, [this] { checkQueryNo(); });
    SetPanelFldCaptions(*PanelEdit);
    SetEditFldHint();
    fieldCaptionsChanged.connect(this, [this] {
        SetPanelFldCaptions(*PanelEdit);
        SetEditFldHint();
    });
    rows_.afterScroll.connect(this, [this] { ShowData(); });
    connect(&main.records(), &ArchiveList::hasRowsChanged, this,
            [this](bool hasRows) { hasRows ? EnbSomeBtn() : DisSomeBtn(); });
    if (rows_.isEmpty())
        DisSomeBtn();
    ShowData();
}

DataEdit* TFormDocInpt::edit(const QString& name, const QString& field, bool chinese)
{
    auto* editor = new DataEdit(name, {rows_, field});
    return chinese ? ui::chinese(editor) : editor;
}

DataDateEdit* TFormDocInpt::dateEdit(const QString& name, const QString& field)
{
    return new DataDateEdit(name, {rows_, field});
}

DataComboBox* TFormDocInpt::codes(const QString& name, const QString& field, const QString& table,
                                  const QString& orderBy)
{
    return codeComboBox(name, table, orderBy, {rows_, field});
}

QWidget* TFormDocInpt::caption(const QString& field, const QString& text, bool required)
{
    QLabel* label = fieldLabel(field, text);
    if (required) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(palette);
    }
    return label;
}

QWidget* TFormDocInpt::editors()
{
    FillClassCodeCombo(cbClassCode, "DocClassPhoto");
    cbClassCode->setEditable(false);
    cbClassCode->setMaxVisibleItems(20);
    const auto readOnly = [this](const QString& name, const QString& field) {
        return ui::readOnly(new DataEdit(name, {rows_, field}));
    };
    const auto readOnlyDate = [this](const QString& name, const QString& field) {
        return ui::readOnly(new DataDateEdit(name, {rows_, field}));
    };
    std::vector<ui::FormEntry> entries = {
        {caption("Title", "题名", true), memTitle, 3},
        {caption("ClassName", "分类", true), cbClassCode, 2},
        {caption("QueryNo", "档案号"), edQueryNo},
        {caption("PicMan", "制作者", true), edPicMan},
        {caption("PicDate", "制作时间", true), dtPicDate},
        {caption("SerialNo", "流水号"), edSerialNo},
        {caption("PicPlace", "地点", true), edPicPlace},
        {caption("People", "人物"), edPeople, 2},
        {caption("ComeFrom", "来源"), codes("cbComeFrom", "ComeFrom", "DocComeFrom", "ShowOrd")},
        {caption("MediaShape", "载体形态"), codes("cbMediaShape", "MediaShape", "PhotoMediaType", "ShowOrd")},
        {caption("SecretName", "密级"), codes("cbSecretName", "SecretName", "DocSecret", "ID")},
        {caption("PeriodName", "保管期限"), codes("cbPeriodName", "PeriodName", "DocPeriod", "ID")},
        {caption("StatusName", "档案状态"), codes("cbStatusName", "StatusName", "DocStatus", "Name")},
        {caption("Duty", "责任者"), edit("edDuty", "Duty", true)},
        {caption("DocmNo", "案卷号"), edit("edDocmNo", "DocmNo")},
        {caption("DocmPageNo", "页[序]号"), new DataNumberEdit("numDocmPageNo", {rows_, "DocmPageNo"})},
        {caption("GroupNo", "组号"), edit("edGroupNo", "GroupNo")},
        {caption("GroupSerialNo", "组内序号"), new DataNumberEdit("numGroupSerialNo", {rows_, "GroupSerialNo"})},
        {caption("KeyWords", "主题词"), keyWordsRow(), 2},
        {caption("Content", "内容简介"), memContent, 3},
        {caption("SubmitName", "提交者"), readOnly("edSubmitName", "SubmitName")},
        {caption("SubmitDate", "提交日期"), readOnlyDate("dtSubmitDate", "SubmitDate")},
        {caption("DealName", "处理者"), readOnly("edDealName", "DealName")},
        {caption("DealDate", "处理日期"), readOnlyDate("dtDealDate", "DealDate")},
        {caption("ArchivesName", "归档者"), readOnly("edArchivesName", "ArchivesName")},
        {caption("ArchivesDate", "归档日期"), readOnlyDate("dtArchivesDate", "ArchivesDate")},
        {caption("Comment", "备注"), ui::chinese(new DataMemo("memComment", {rows_, "Comment"})), 3},
    };
    for (int number = 1; number <= 4; ++number) {
        const QString field = QString("Comm%1").arg(number);
        DataEdit* editor = edit("edComm" + QString::number(number), field, true);
        markOptionalField(editor, field);
        entries.push_back({caption(field, "备注" + QString::number(number)), editor, number == 4 ? 2 : 1});
    }
    return ui::panel("PanelEdit", ui::form(entries, 3));
}

QLayout* TFormDocInpt::keyWordsRow()
{
    BtnKey = ui::toolButton("BtnKey", "view-list-details", "选择主题词", {this, &TFormDocInpt::BtnKeyClick});
    BtnKey->setFocusPolicy(Qt::StrongFocus);
    return ui::row(
        {ui::grow(edKeyWords),
         ui::toolButton("BtnGetKey", "tools-wizard", "从题名中自动获取主题词", {this, &TFormDocInpt::BtnGetKeyClick}),
         BtnKey});
}

void TFormDocInpt::SetEditFldHint()
{
    for (const NamedEditor& named : namedEditors) {
        const QString words = GetDisName(FieldCaptions, named.field);
        findChild<QWidget*>(named.editor)->setToolTip(words.isEmpty() ? named.words : words);
    }
}

void TFormDocInpt::ShowData()
{
    edSerialNo->setText(rows_.isOpen() && !rows_.isEmpty() ? zeroPadded(rows_.integer("SerialNo"), 10) : QString());
}

void TFormDocInpt::DisSomeBtn()
{
    BtnDup->setEnabled(false);
    BtnDelete->setEnabled(false);
    PanelEdit->setEnabled(false); // there is no record to type into
}

void TFormDocInpt::EnbSomeBtn()
{
    PanelEdit->setEnabled(true);
    BtnDelete->setEnabled(main_.commands().isOffered("ItemDelete"));
    BtnDup->setEnabled(main_.commands().isOffered("ItemNew"));
}

void TFormDocInpt::StatusNameChange()
{
    if (settingFields_)
        return;
    const QScopedValueRollback mine(settingFields_, true);
    fillStatusFields(rows_, rows_.text("StatusName"));
    noteStatusChange(rows_);
}

void TFormDocInpt::KeyWordsChange()
{
    if (settingFields_)
        return;
    const QString words = rows_.text("KeyWords").trimmed();
    if (!words.isEmpty())
        AddKeyWords(words);
}

void TFormDocInpt::checkQueryNo()
{
    const QString typed = edQueryNo->text().trimmed();
    if (typed.isEmpty() || typed == rows_.text("QueryNo"))
        return;
    if (!anyRow("Doc", allOf({equals("QueryNo", typed), Sql("ID<>?", rows_.value("DocID"))})))
        return;
    prompts::warning("档案编号已经存在。");
    edQueryNo->clear();
    edQueryNo->setFocus();
    throw Abort();
}

void TFormDocInpt::setKeyWords(const QString& text)
{
    edKeyWords->setText(text);
    edKeyWords->commit();
}

void TFormDocInpt::BtnKeyClick()
{
    const QString words = SelectKeyWords(edKeyWords->text());
    if (words.isEmpty())
        return;
    const QString present = edKeyWords->text();
    // Words picked from the list need not be added to it.
    const QScopedValueRollback mine(settingFields_, true);
    setKeyWords(present.trimmed().isEmpty() ? words : present + ' ' + words);
}

void TFormDocInpt::BtnGetKeyClick()
{
    const QString title = memTitle->text().trimmed();
    if (title.isEmpty())
        return prompts::warning("题名为空，不能提取主题词！");
    QString words;
    try {
        words = dm().AppServer().GetKeyWords(title);
    } catch (const Error&) {
        // no words, and nothing to say
    }
    AppendToKeyWords(words.trimmed());
}

void TFormDocInpt::AppendToKeyWords(const QString& Words)
{
    QString text = edKeyWords->text();
    for (const QString& piece : Words.split(' ')) {
        const QString word = piece.trimmed();
        if (word.isEmpty() || text.contains(word))
            continue;
        text = text.isEmpty() ? word : text + ' ' + word;
    }
    if (text != edKeyWords->text())
        setKeyWords(text);
}

void TFormDocInpt::BtnNewClick(bool fromOwnButton)
{
    commitEditors();
    if (fromOwnButton && !ChkInpt())
        return;
    rows_.append();
    ShowData();
    memTitle->setFocus();
}

void TFormDocInpt::BtnDupClick()
{
    commitEditors();
    if (!ChkInpt())
        return;
    {
        const QScopedValueRollback copying(dm().IsDupRec, true);
        const QScopedValueRollback mine(settingFields_, true);
        DupCurRecord(rows_, notCopied);
        const QString classCode = rows_.text("ClassCode");
        if (!classCode.isEmpty())
            rows_.set("QueryNo", automaticQueryNo(classCode, GetNextQueryNo(classCode)));
        ApplyDataSet(rows_);
    }
    ShowData();
    memTitle->setFocus();
}

void TFormDocInpt::BtnSaveClick()
{
    commitEditors();
    if (!ChkInpt())
        return;
    BtnKey->setFocus();
    dm().applyAllData();
}

void TFormDocInpt::BtnDeleteClick()
{
    if (rows_.isEmpty() || !prompts::confirm("确认删除档案号为“" + edQueryNo->text() + "”的记录？"))
        return;
    main_.records().deleteRec();
}

bool TFormDocInpt::isBlankRecord() const
{
    const auto blank = [this](const QString& field) { return rows_.text(field).trimmed().isEmpty(); };
    const auto hasFile = [](const Record& attachment) { return !attachment.text("PhotoFile").trimmed().isEmpty(); };
    // A photograph read into a record that has no title yet keeps the record, and so does any describing text. Only
    // one's own new record is taken back.
    const QStringList described = {"Title",    "ClassCode", "PicPlace",  "People",     "Content",    "PicDate",
                                   "PicMan",   "Duty",      "ComeFrom",  "MediaShape", "KeyWords",   "Comment",
                                   "Comm1",    "Comm2",     "Comm3",     "Comm4",      "SecretName", "PeriodName",
                                   "FromTime", "ToTime",    "LengthTime"};
    return rows_.integer("SubmitStaffID") == LoginUser.ID && std::ranges::all_of(described, blank) && blank("PhotoFile")
           && std::ranges::none_of(dm().ClientDS2.records(), hasFile);
}

bool TFormDocInpt::closing()
{
    if (rows_.isEmpty())
        return true;
    pcDocInpt->setCurrentIndex(0);
    BtnKey->setFocus();
    if (isBlankRecord())
        rows_.remove();
    ClientDataSet& attachments = dm().ClientDS2;
    if (!rows_.isEmpty())
        rows_.post();
    if (!rows_.hasChanges() && !attachments.hasChanges())
        return true;
    if (prompts::confirm("有记录被修改，是否保存？")) {
        main_.records().BtnRefreshClick();
    } else {
        attachments.cancelUpdates();
        rows_.cancelUpdates();
    }
    return true;
}

void attachEntryWindows(TFormMain& main)
{
    const MainCommands& commands = main.commands();
    commands.attach("ItemNew", [&main] { openForm<TFormDocInpt>(main).BtnNewClick(); });
    commands.attach("ItemEdit", [&main] {
        auto& window = openForm<TFormDocInpt>(main);
        window.ShowData();
    });
    commands.attach("ItemNewDocm", [&main] { openForm<TFormDocDocmInpt>(main).BtnNewDocmClick(); });
    commands.attach("ItemEditDocm", [&main] { openForm<TFormDocDocmInpt>(main); });
    commands.attach("ItemNewGrp", [&main] { openForm<TFormDocGrpInpt>(main).BtnNewGrpClick(); });
    commands.attach("ItemEditGrp", [&main] { openForm<TFormDocGrpInpt>(main); });
    attachBindingDialogs(main);
}

} // namespace orvane::client
