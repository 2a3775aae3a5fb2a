// The editor of the photo-group list, with the documents of the current group.
#pragma once

#include "client/archive/entry/entry_window.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/editors.h"

namespace orvane::client {

class TFormDocGrpInpt : public EntryWindow {
public:
    explicit TFormDocGrpInpt(TFormMain& main);

    /// Appends a group with the next number of its year. From the window's own button, the current one is checked
    /// first.
    void BtnNewGrpClick(bool fromOwnButton = false);
    /// Lists the documents of the current group.
    void OpenDocGroupDoc();
    void DisSomeBtn();
    void EnbSomeBtn();

private:
    QLayout* documents();
    void GroupNoChange();
    void DisSomeBtnDoc();
    void EnbSomeBtnDoc();
    void SetBtnDocRead();
    void showDocumentCount();
    void BtnNewGroupDocClick();
    void BtnLoadGroupDocClick();
    void BtnDeleGroupDocClick();
    void BtnReadGroupDocClick();
    void BtnUpdGrpInfoClick();
    void BtnSaveGrpClick();
    bool closing() override;

    ClientDataSet& documents_;
    DataEdit* edYearNum;
    DataEdit* edGroupNo;
    DataEdit* edGroupName;
    DataComboBox* cbClassCode;
    DataGrid* grdDoc;
    QLabel* lbGroupDoc = ui::label("lbGroupDoc");
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QToolButton* BtnDeleteGrp = nullptr;
    QPushButton* BtnNewGroupDoc = nullptr;
    QPushButton* BtnDeleGroupDoc = nullptr;
    QPushButton* BtnLoadGroupDoc = nullptr;
    QPushButton* BtnReadGroupDoc = nullptr;
    QString FOldGroupNo; ///< the number shown when `edGroupNo` was entered
    bool settingNumber_ = false;
};

} // namespace orvane::client
