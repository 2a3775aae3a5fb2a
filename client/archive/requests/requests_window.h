// The open requests to download archive files, by applicant: they are granted or refused, and answered by mail.
#pragma once

#include "platform/widgets/data_grid.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TFormMain;

void attachDownloadRequests(TFormMain& main);

/// Refusal marks and deletions are saved when the applicant, or the window, is left.
class TFormDownLoadAsk : public Form {
public:
    TFormDownLoadAsk();
    ~TFormDownLoadAsk() override;

private:
    void layOut();
    void addPopupMenu();
    void BtnRefreshClick();
    void ShowUserSel();
    void ItemRefuseClick();
    void DeleteBtnClick();
    void BtnBrwOutClick();
    void FormClose() override;

    ClientDataSet& applicants_;
    ClientDataSet& requests_;

    DataGrid* DBGridBrwInfo;
    QLabel* LabelStaffNum = ui::label("LabelStaffNum", {}, Qt::blue);
    QLabel* LabUserMedNum = ui::label("LabUserMedNum", {}, Qt::blue);
    QPushButton* BtnBrwOut =
        ui::button("BtnBrwOut", "处理请求[&T]", {this, &TFormDownLoadAsk::BtnBrwOutClick}, "mail-send");
};

} // namespace orvane::client
