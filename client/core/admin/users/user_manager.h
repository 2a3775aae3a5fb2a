// The user manager: user groups above, their members below, and beside each the rights groups that it holds.
#pragma once

#include "platform/widgets/check_list.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/form.h"

class QMenuBar;

namespace orvane::client {

/// Changed rights are saved when their user, their group or the window is left.
class TFormUserManaNew : public Form {
public:
    /// The menus are those from which rights can be granted.
    explicit TFormUserManaNew(const QMenuBar& mainMenu);
    ~TFormUserManaNew() override;

private:
    QWidget* groupsBox();
    QWidget* membersBox();

    /// The user group that is shown; empty for all members.
    QString shownGroup() const;
    QStringList groupNames() const;
    void FillStaff();
    void fillRightsLists();
    void ShowStaffRight();
    void ShowGrpRight();
    void SaveStaffRight();
    void SaveStaffGrpRight();
    void saveRights();
    void lbStaffGrpClick();
    void showGroup(int index);

    void showHolders(const CheckList& rights, const QString& query, const GridColumns& columns);
    void BtnDetailClick();
    bool isFreeGroupName(const QString& name) const;
    void BtnNewGrpClick();
    void BtnEditGrpClick();
    void BtnDeleGrpClick();
    void editMembers(bool addOne);
    void BtnDeleStaffClick();
    void FormClose() override;

    const QMenuBar& mainMenu_;
    ClientDataSet& users_;
    int FGrpIndex = 0;
    bool FStaffRightChanged = false;
    bool FGrpRightChanged = false;

    QListWidget* lbStaffGrp = ui::make<QListWidget>("lbStaffGrp");
    CheckList* ckStaffGrpRight = new CheckList("ckStaffGrpRight", 2);
    CheckList* ckStaffRight = new CheckList("ckStaffRight", 2);
};

} // namespace orvane::client
