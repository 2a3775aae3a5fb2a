#include "client/archive/binding/volume_window.h"

#include "client/archive/binding/binding_rules.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/navigator.h"

namespace orvane::client {
namespace {

const QString dayFormat = "yyyy.mm.dd";

} // namespace

TFormDocDocmInpt::TFormDocDocmInpt(TFormMain& main)
    : EntryWindow("FormDocDocmInpt", "案卷录入", {560, 0}, main, dm().ClientDSDocm)
    , edDocmName(ui::hinted(ui::chinese(new DataEdit("edDocmName", {rows_, "DocmName"})), "案卷名"))
    , cbDocmTypeName(ui::hinted(new DataComboBox("cbDocmTypeName", {rows_, "DocmType"}), "案卷类型"))
    , edDocmNo(ui::hinted(new DataEdit("edDocmNo", {rows_, "DocmNo"}), "案卷号"))
{
    cbDocmTypeName->setItems({"照片档案", "视频档案", "音频档案", "其它档案"}, {"P", "V", "A", "O"});
    cbDocmTypeName->setEditable(false);
    Panel2 =
        ui::panel("Panel2", ui::form({{ui::label("Label1", "案卷名", Qt::red), edDocmName, 2},
                                      {"案卷类型", cbDocmTypeName},
                                      {ui::label("Label3", "案卷号", Qt::red), edDocmNo},
                                      {"进馆日期", new DataDateEdit("dtComeInDate", {rows_, "ComeInDate"})},
                                      {"存放位置", ui::chinese(new DataEdit("edStorePlace", {rows_, "StorePlace"}))},
                                      {"备注", ui::chinese(new DataEdit("edComment", {rows_, "Comment"})), 2},
                                      {"开始时间", new DataLabel("DBText1", {rows_, "MinDate"}, dayFormat)},
                                      {"结束时间", new DataLabel("DBText2", {rows_, "MaxDate"}, dayFormat)},
                                      {"录入者", new DataLabel("DBText3", {rows_, "OperatorName"})},
                                      {"录入时间", new DataLabel("DBText4", {rows_, "OperatDate"}, dayFormat)}},
                                     2));
    auto* BtnNewDocm =
        toolButton("BtnNewDocm", "新增[&N]", "document-new", "新增案卷", [this] { BtnNewDocmClick(true); });
    BtnDeleteDocm = toolButton("BtnDeleteDocm", "删除[&D]", "edit-delete", "删除当前所选案卷",
                               [this] { main_.commands().run("ItemDeleteDocm"); });
    BtnPrnDocm = toolButton("BtnPrnDocm", "打印[&P]", "document-print", "打印卷内目录",
                            [this] { main_.commands().run("ItemPrnDocm"); });
    auto* BtnSaveDocm = toolButton("BtnSaveDocm", "保存[&S]", "document-save", "保存案卷信息",
                                   {this, &TFormDocDocmInpt::BtnSaveDocmClick});
    auto* ToolBarDocm = ui::panel(
        "ToolBarDocm", ui::row({BtnNewDocm, BtnDeleteDocm, BtnPrnDocm, BtnSaveDocm, ui::stretch(), exitButton()}));
    Panel1 = ui::panel("Panel1", ui::column({Panel2, ui::row({navigator(), ui::stretch()})}));
    Panel1->setFocusPolicy(Qt::ClickFocus);
    setLayout(ui::column({ToolBarDocm, Panel1}));
    setRequired({edDocmNo, edDocmName, cbDocmTypeName});

    BtnNewDocm->setEnabled(main.commands().isOffered("ItemNewDocm"));
    SetFormIme(Panel2);
    onEnter(edDocmNo, [this] { FOldDocmNo = edDocmNo->text(); });
    rows_.onFieldChanged("DocmNo", this, [this] { cbDocmNoChange(); });
    connect(&main.volumes(), &ArchiveList::hasRowsChanged, this,
            [this](bool hasRows) { hasRows ? EnbSomeBtn() : DisSomeBtn(); });
    rows_.isEmpty() ? DisSomeBtn() : EnbSomeBtn();
}

void TFormDocDocmInpt::DisSomeBtn()
{
    BtnDeleteDocm->setEnabled(false);
    BtnPrnDocm->setEnabled(false);
    Panel2->setEnabled(false); // there is no volume to type into
}

void TFormDocDocmInpt::EnbSomeBtn()
{
    Panel2->setEnabled(true);
    BtnDeleteDocm->setEnabled(main_.commands().isOffered("ItemDeleteDocm"));
    BtnPrnDocm->setEnabled(main_.commands().isOffered("ItemPrnDocm"));
}

void TFormDocDocmInpt::BtnNewDocmClick(bool fromOwnButton)
{
    if (fromOwnButton && !ChkInpt())
        return;
    Panel1->setFocus();
    if (!ApplyDataSet(rows_))
        return;
    appendNumbered(
        volumeBinding, rows_, [](const QString& type) { return type + volumeBinding.firstCounter; }, settingNumber_);
    edDocmName->setFocus();
}

void TFormDocDocmInpt::cbDocmNoChange()
{
    if (settingNumber_)
        return;
    if (!renumberTyped(volumeBinding, rows_, FOldDocmNo, [this] { main_.volumes().OpenDocmCont(); }))
        edDocmNo->setFocus();
}

void TFormDocDocmInpt::BtnSaveDocmClick()
{
    commitEditors();
    if (!ChkInpt())
        return;
    Panel1->setFocus();
    ApplyDataSet(rows_);
}

bool TFormDocDocmInpt::closing()
{
    Panel1->setFocus();
    saveOrDiscard(rows_);
    return true;
}

} // namespace orvane::client
