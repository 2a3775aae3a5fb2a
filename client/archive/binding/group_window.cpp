#include "client/archive/binding/group_window.h"

#include "client/archive/binding/binding_rules.h"
#include "client/archive/binding/media_window.h"
#include "client/archive/records/code_combos.h"
#include "client/core/attachments/attachment_rows.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/data/stored_files.h"
#include "client/core/files/file_locations.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/prompts.h"

#include <QFileInfo>

namespace orvane::client {
namespace {

const QString dayFormat = "yyyy.mm.dd";

} // namespace

TFormDocGrpInpt::TFormDocGrpInpt(TFormMain& main)
    : EntryWindow("FormDocGrpInpt", "档案组录入", {620, 0}, main, dm().ClientDSGrp)
    , documents_(dm().ClientDSGrpDoc)
    , edYearNum(new DataEdit("edYearNum", {rows_, "YearNum"}))
    , edGroupNo(ui::hinted(new DataEdit("edGroupNo", {rows_, "GroupNo"}), "组号"))
    , edGroupName(ui::hinted(ui::chinese(new DataEdit("edGroupName", {rows_, "GroupName"})), "组名"))
    , cbClassCode(new DataComboBox("cbClassCode", {rows_, "ClassCode"}))
    , grdDoc(new DataGrid("grdDoc", documents_,
                          {{"Ord", "序号", 59, Qt::AlignCenter}, {"FileFormat", "格式", 35}, {"Title", "题名", 388}},
                          {.editable = true, .autoFit = true}))
{
    FillClassCodeCombo(cbClassCode, "DocClass");
    cbClassCode->setEditable(false);
    auto* BtnUpdGrpInfo =
        ui::hinted(ui::button("BtnUpdGrpInfo", "更新组内时间及数量值", {this, &TFormDocGrpInpt::BtnUpdGrpInfoClick}),
                   "通过组内记录自动获取开始时间、结束时间、组内数量");
    Panel2 = ui::panel("Panel2",
                       ui::form({{"年度", edYearNum},
                                 {ui::label("Label2", "组号", Qt::red), edGroupNo},
                                 {ui::label("Label3", "组名", Qt::red), edGroupName, 2},
                                 {"分类", cbClassCode, 2},
                                 {"地点", ui::chinese(new DataEdit("edPicPlace", {rows_, "PicPlace"})), 2},
                                 {"活动组织者", codeComboBox("cbOrgi", "DocGroupOrgi", "ShowOrd", {rows_, "Orgi"})},
                                 {"活动主题", codeComboBox("cbSubj", "DocGroupSubj", "ShowOrd", {rows_, "Subj"})},
                                 {"开始时间", new DataDateEdit("dtMinDate", {rows_, "MinDate"})},
                                 {"结束时间", new DataDateEdit("dtMaxDate", {rows_, "MaxDate"})},
                                 {"组内数量", new DataNumberEdit("numPhotoNum", {rows_, "PhotoNum"})},
                                 {{}, BtnUpdGrpInfo},
                                 {"录入者", new DataLabel("DBText3", {rows_, "OperatorName"})},
                                 {"录入时间", new DataLabel("DBText4", {rows_, "OperatDate"}, dayFormat)}},
                                2));

    auto* BtnNewGrp =
        toolButton("BtnNewGrp", "新增[&N]", "document-new", "新增档案组", [this] { BtnNewGrpClick(true); });
    BtnDeleteGrp = toolButton("BtnDeleteGrp", "删除[&D]", "edit-delete", "删除当前所选档案组",
                              [this] { main_.commands().run("ItemDeleteGrp"); });
    auto* BtnSaveGrp = toolButton("BtnSaveGrp", "保存[&S]", "document-save", "保存档案组信息",
                                  {this, &TFormDocGrpInpt::BtnSaveGrpClick});
    Panel1 = ui::panel("Panel1", ui::column({Panel2, ui::row({navigator(), ui::stretch()}), documents()}));
    Panel1->setFocusPolicy(Qt::ClickFocus);
    setLayout(ui::column(
        {ui::panel("ToolBarGrp", ui::row({BtnNewGrp, BtnDeleteGrp, BtnSaveGrp, ui::stretch(), exitButton()})),
         ui::grow(Panel1)}));
    setRequired({edGroupNo, edGroupName});

    BtnNewGrp->setEnabled(main.commands().isOffered("ItemNewGrp"));
    SetFormIme(Panel2);
    SetFormIme(grdDoc);
    onEnter(edGroupNo, [this] { FOldGroupNo = edGroupNo->text(); });
    rows_.onFieldChanged("GroupNo", this, [this] { GroupNoChange(); });
    rows_.afterScroll.connect(this, [this] { OpenDocGroupDoc(); });
    main.groups().groupClicked.connect(this, [this] { OpenDocGroupDoc(); });
    documents_.afterScroll.connect(this, [this] { SetBtnDocRead(); });
    documents_.newRecord.connect(this, [this] {
        EnbSomeBtnDoc();
        showDocumentCount();
    });
    connect(&documents_, &ClientDataSet::rowRemoved, this, [this] { showDocumentCount(); });
    connect(&main.groups(), &ArchiveList::hasRowsChanged, this,
            [this](bool hasRows) { hasRows ? EnbSomeBtn() : DisSomeBtn(); });
    rows_.isEmpty() ? DisSomeBtn() : EnbSomeBtn();
    OpenDocGroupDoc();
}

QLayout* TFormDocGrpInpt::documents()
{
    BtnNewGroupDoc = ui::hinted(
        ui::button("BtnNewGroupDoc", "新增文档[&W]", {this, &TFormDocGrpInpt::BtnNewGroupDocClick}, "list-add"),
        "新增文档记录");
    BtnDeleGroupDoc = ui::hinted(
        ui::button("BtnDeleGroupDoc", "删除文档[&E]", {this, &TFormDocGrpInpt::BtnDeleGroupDocClick}, "list-remove"),
        "删除文档记录");
    BtnLoadGroupDoc = ui::hinted(
        ui::button("BtnLoadGroupDoc", "读入文档[&L]", {this, &TFormDocGrpInpt::BtnLoadGroupDocClick}, "document-open"),
        "为当前文档记录读入文档文件");
    BtnReadGroupDoc = ui::hinted(ui::button("BtnReadGroupDoc", "阅读文档[&R]",
                                            {this, &TFormDocGrpInpt::BtnReadGroupDocClick}, "document-preview"),
                                 "阅读当前文档记录文档文件");
    connect(grdDoc, &DataGrid::deleteRequested, BtnDeleGroupDoc, &QPushButton::click);
    grdDoc->setMinimumHeight(120);
    return ui::column({ui::row({ui::label("Label13", "组记录对应的文档  记录数："), lbGroupDoc, ui::stretch()}),
                       ui::row({ui::grow(ui::chinese(grdDoc)), ui::buttonColumn({BtnNewGroupDoc, BtnDeleGroupDoc,
                                                                                 BtnLoadGroupDoc, BtnReadGroupDoc})})});
}

void TFormDocGrpInpt::DisSomeBtn()
{
    Panel2->setEnabled(false); // there is no group to type into
    BtnDeleteGrp->setEnabled(false);
    BtnNewGroupDoc->setEnabled(false);
    DisSomeBtnDoc();
}

void TFormDocGrpInpt::EnbSomeBtn()
{
    Panel2->setEnabled(true);
    BtnDeleteGrp->setEnabled(main_.commands().isOffered("ItemDeleteGrp"));
    BtnNewGroupDoc->setEnabled(true);
}

void TFormDocGrpInpt::DisSomeBtnDoc()
{
    for (QPushButton* button : {BtnLoadGroupDoc, BtnDeleGroupDoc, BtnReadGroupDoc})
        button->setEnabled(false);
}

void TFormDocGrpInpt::EnbSomeBtnDoc()
{
    BtnLoadGroupDoc->setEnabled(true);
    BtnDeleGroupDoc->setEnabled(LoginUser.bDelete);
    SetBtnDocRead();
}

void TFormDocGrpInpt::SetBtnDocRead()
{
    BtnReadGroupDoc->setEnabled(documents_.isOpen() && !documents_.isEmpty()
                                && !documents_.text("FileName").trimmed().isEmpty());
}

void TFormDocGrpInpt::showDocumentCount()
{
    lbGroupDoc->setText(documents_.isOpen() ? QString::number(documents_.count()) : QString());
}

void TFormDocGrpInpt::OpenDocGroupDoc()
{
    if (!rows_.isOpen())
        return;
    if (rows_.isEmpty()) {
        documents_.close();
        DisSomeBtn();
        showDocumentCount();
        return;
    }
    saveOrDiscard(documents_);
    if (!OpenSQL(documents_,
                 Sql("select * from DocGroupDocInpt where GroupID=? order by Ord", rows_.value("DocGroupID"))))
        return;
    documents_.isEmpty() ? DisSomeBtnDoc() : EnbSomeBtnDoc();
    showDocumentCount();
}

void TFormDocGrpInpt::BtnNewGrpClick(bool fromOwnButton)
{
    if (fromOwnButton && !ChkInpt())
        return;
    Panel1->setFocus();
    if (!ApplyDataSet(rows_))
        return;
    appendNumbered(
        groupBinding, rows_,
        [](const QString&) { return QString::number(QDate::currentDate().year()) + groupBinding.firstCounter; },
        settingNumber_);
    edYearNum->setFocus();
}

void TFormDocGrpInpt::GroupNoChange()
{
    if (settingNumber_)
        return;
    if (!renumberTyped(groupBinding, rows_, FOldGroupNo, [this] { main_.groups().OpenGrpCont(); }))
        edGroupNo->setFocus();
}

void TFormDocGrpInpt::BtnNewGroupDocClick()
{
    if (!documents_.isOpen())
        OpenDocGroupDoc();
    documents_.append();
    grdDoc->focusColumn(0);
}

void TFormDocGrpInpt::BtnLoadGroupDocClick()
{
    documents_.post();
    if (documents_.isOpen() && !documents_.isEmpty() && !documents_.text("FileName").trimmed().isEmpty()
        && !prompts::confirm(MsgStrs::overwriteFile))
        return;
    const QString local = prompts::openFile({.title = "读入文档", .filter = "所有文件 (*)"});
    if (local.isEmpty())
        return;
    if (!documents_.isOpen())
        OpenDocGroupDoc();
    if (documents_.isEmpty())
        documents_.append();
    const RowId row = documents_.bookmark();
    const QString old = documents_.text("FileName").trimmed();

    const std::optional<StoredFile> file = uploadAttachment(local);
    if (!file)
        return;
    const QFileInfo info(local);
    documents_.set(row, "FileFormat", info.suffix());
    documents_.set(row, "FileName", file->name);
    if (documents_.record(row).text("Title").isEmpty())
        documents_.set(row, "Title", info.completeBaseName());
    // The old file goes only once no row names it.
    if (ApplyDataSet(documents_) && old != file->name)
        discardStoredFiles({old});
    SetBtnDocRead();
}

void TFormDocGrpInpt::BtnDeleGroupDocClick()
{
    documents_.post();
    if (!documents_.isOpen() || documents_.isEmpty()
        || !prompts::confirm("确认删除序号为“" + documents_.text("Ord") + "”的文档记录？"))
        return;
    const QString stored = documents_.text("FileName");
    documents_.remove();
    if (ApplyDataSet(documents_))
        discardStoredFiles({stored});
    if (documents_.isEmpty())
        DisSomeBtnDoc();
    showDocumentCount();
}

void TFormDocGrpInpt::BtnReadGroupDocClick()
{
    const QString stored = documents_.text("FileName").trimmed();
    if (stored.isEmpty())
        return;
    const QString address = GetFileWebURL(stored);
    if (address.isEmpty())
        return prompts::warning(MsgStrs2::fileNotFound);
    openMedia(main_, documents_.text("Title"), address);
}

void TFormDocGrpInpt::BtnUpdGrpInfoClick()
{
    const Record figures = lookUp(Sql("select Max(PicDate) as MaxDate,Min(PicDate) as MinDate,count(*) as PhotoNum "
                                      "from Doc where GroupNo=?",
                                      edGroupNo->text().trimmed()));
    for (const char* field : {"MinDate", "MaxDate", "PhotoNum"})
        rows_.set(field, figures.value(field));
}

void TFormDocGrpInpt::BtnSaveGrpClick()
{
    commitEditors();
    if (!ChkInpt())
        return;
    Panel1->setFocus();
    if (ApplyDataSet(rows_))
        ApplyDataSet(documents_);
}

bool TFormDocGrpInpt::closing()
{
    Panel1->setFocus();
    saveOrDiscard(rows_);
    saveOrDiscard(documents_);
    documents_.close();
    return true;
}

} // namespace orvane::client
