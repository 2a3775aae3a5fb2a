#include "client/archive/requests/requests_window.h"

#include "client/archive/requests/approval_mail.h"
#include "client/core/captions/field_captions.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/mail/smtp.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

const QString refuseCaption = "拒绝下载[&R]";
const QString allowCaption = "允许下载[&R]";

GridColumns requestColumns()
{
    return {{"QueryNo", "档案号", 110},
            {"Title", "题名", 240},
            {"FileFormat", "文件格式", 70},
            {.field = "FileSize", .caption = "文件大小", .width = 90, .format = "###,###,###,##0"},
            {"DownLoadAskTime", "申请时间", 140}};
}

/// Closes just these requests, and records a download for each that was granted.
QList<Sql> InsertIntoDownLoadTlb(const QList<Record>& requests)
{
    QList<Sql> statements;
    for (const Record& request : requests) {
        if (!request.flag("IsRefused")) {
            statements << Sql("insert into DocDownLoad(DocID,DocAttribID,StaffID,DownLoadTime,ComputerName,DoType) "
                              "values(?,?,?,getdate(),?,0)",
                              request.value("DocID"), request.value("DocAttribID"), request.value("StaffID"),
                              request.text("ComputerName"));
        }
        statements << Sql("update DocDownLoadAsk set IsTreated=1,IsRefused=? where ID=?", request.flag("IsRefused"),
                          request.value("DocDownLoadAskID"));
    }
    return statements;
}

} // namespace

void attachDownloadRequests(TFormMain& main)
{
    main.commands().attach("ItemDownLoadAsk", [] { TFormDownLoadAsk().showModal(); });
}

TFormDownLoadAsk::TFormDownLoadAsk()
    : Form("FormDownLoadAsk", "下载申请", {860, 480})
    , applicants_(dm().ClientDS3)
    , requests_(dm().ClientDS4)
    , DBGridBrwInfo(new DataGrid("DBGridBrwInfo", requests_, requestColumns(),
                                 {.multiSelect = true, .rowSelect = true, .autoFit = true}))
{
    requests_.close();
    layOut();
    addPopupMenu();
    SetGridFldTitles(*DBGridBrwInfo);
    DBGridBrwInfo->setCellColors([](const Record& request, const QString&) {
        return request.flag("IsRefused") ? CellColors{.text = Qt::red, .selectedText = Qt::yellow} : CellColors();
    });

    applicants_.beforeScroll.connect(this, [this] { saveOrDiscard(requests_); });
    applicants_.afterScroll.connect(this, [this] { ShowUserSel(); });
    BtnRefreshClick();
}

TFormDownLoadAsk::~TFormDownLoadAsk()
{
    applicants_.close();
    requests_.close();
}

void TFormDownLoadAsk::layOut()
{
    auto* DBGridBrwUser =
        new DataGrid("DBGridBrwUser", applicants_, {{"UserName", "申请者"}}, {.rowSelect = true, .autoFit = true});
    auto* BtnRefresh =
        ui::button("BtnRefresh", "刷新信息[&R]", {this, &TFormDownLoadAsk::BtnRefreshClick}, "view-refresh");
    auto* DeleteBtn = ui::button("DeleteBtn", "删除[&D]", {this, &TFormDownLoadAsk::DeleteBtnClick}, "list-remove");
    const auto pane = [](const QString& name, const ui::Items& heading, DataGrid* grid) {
        return ui::panel(name, ui::column({ui::row(heading), ui::grow(grid)}));
    };
    setLayout(ui::column({
        ui::grow(ui::splitter(
            Qt::Horizontal,
            {pane("Panel2", {ui::label("Label1", "下载人数："), LabelStaffNum, ui::stretch()}, DBGridBrwUser),
             ui::grow(pane("Panel1",
                           {ui::label("Label2", "申请下载数目："), LabUserMedNum, ui::stretch(),
                            ui::label("Shape1", "■", Qt::red), ui::label("Label3", "拒绝下载")},
                           DBGridBrwInfo))},
            {160, 680})),
        ui::buttonRow({ui::hinted(BtnRefresh, "刷新当前申请信息"), ui::hinted(BtnBrwOut, "发送邮件给申请者"),
                       ui::hinted(DeleteBtn, "删除选中的记录"), exitButton("ExitBtn")}),
    }));
    BtnBrwOut->setEnabled(false);
}

void TFormDownLoadAsk::addPopupMenu()
{
    const QMenu* menu = ui::popupMenu(DBGridBrwInfo, "PopupMenu1",
                                      {{"ItemRefuse", refuseCaption, {this, &TFormDownLoadAsk::ItemRefuseClick}},
                                       {"ItemDelete", "删除[&K]", {this, &TFormDownLoadAsk::DeleteBtnClick}}});
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* item : menu->actions())
            item->setEnabled(!requests_.isEmpty());
        menu->actions().first()->setText(requests_.flag("IsRefused") ? allowCaption : refuseCaption);
    });
}

void TFormDownLoadAsk::BtnRefreshClick()
{
    saveOrDiscard(requests_);
    if (!OpenSQL(applicants_, "select distinct StaffID,UserName from DocDownLoadAskQry order by StaffID"))
        ShowUserSel(); // no applicant is known now, so neither are their requests
}

void TFormDownLoadAsk::ShowUserSel()
{
    LabelStaffNum->setNum(applicants_.count());
    requests_.close();
    const bool listed = !applicants_.isEmpty()
                        && OpenSQL(requests_, Sql("select * from DocDownLoadAskQry where StaffID=? order by QueryNo",
                                                  applicants_.value("StaffID")));
    LabUserMedNum->setText(listed ? QString::number(requests_.count()) : QString());
    BtnBrwOut->setEnabled(!requests_.isEmpty());
}

void TFormDownLoadAsk::ItemRefuseClick()
{
    const bool refuse = !requests_.flag("IsRefused");
    for (const RowId request : DBGridBrwInfo->selectedOrCurrentRows())
        requests_.set(request, "IsRefused", refuse);
}

void TFormDownLoadAsk::DeleteBtnClick()
{
    const QList<RowId> chosen = DBGridBrwInfo->selectedOrCurrentRows();
    if (chosen.isEmpty() || !prompts::confirm(QString("确认删除选中的%1项记录？").arg(chosen.size())))
        return;
    for (const RowId request : chosen)
        requests_.remove(request);
    DBGridBrwInfo->clearSelection();
    LabUserMedNum->setNum(requests_.count());
    BtnBrwOut->setEnabled(!requests_.isEmpty());
}

void TFormDownLoadAsk::BtnBrwOutClick()
{
    if (applicants_.isEmpty() || !requests_.isOpen())
        return;
    if (!prompts::confirm("确认处理“" + applicants_.text("UserName") + "”的全部下载申请？"))
        return;
    const QList<Record> answered = requests_.records();
    try {
        SendEmail(applicants_.integer("StaffID"), answered);
    } catch (const mail::SmtpError& failure) {
        if (failure.failure() == mail::Failure::AuthenticationFailed)
            throw;
        return prompts::warning(messageOf(failure));
    }
    try {
        requests_.execute(InsertIntoDownLoadTlb(answered));
    } catch (const Error& failure) {
        throw Error("邮件已经发出，但申请没有能够记为已处理：" + messageOf(failure));
    }
    BtnRefreshClick();
    prompts::information("发送邮件成功！");
}

void TFormDownLoadAsk::FormClose()
{
    saveOrDiscard(requests_);
}

} // namespace orvane::client
