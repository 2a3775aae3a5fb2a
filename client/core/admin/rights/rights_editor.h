// The editor of the rights groups: the named bundles of rights that users and user groups are given.
#pragma once

#include "platform/widgets/data_grid.h"
#include "platform/widgets/form.h"

class QMenuBar;

namespace orvane::client {

class CoveragePane;
class MenuRightsPane;

/// A group is saved when it is left and when the window closes. There is no cancel.
class TFormUserRight : public Form {
public:
    explicit TFormUserRight(const QMenuBar& mainMenu);
    ~TFormUserRight() override;

private:
    void fillNewGroup();
    void ShowRightData();
    void SaveToDB();
    void InstBtnClick();
    void DeleBtnClick();
    void FormClose() override;

    ClientDataSet& groups_;
    RowId shownGroup_ = noRow; ///< whose rights the panes hold
    DataGrid* DBGrid1;
    MenuRightsPane* menuRights_;
    CoveragePane* coverage_;
};

} // namespace orvane::client
