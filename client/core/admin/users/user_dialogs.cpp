#include "client/core/admin/users/user_dialogs.h"

#include "client/core/data/data_module.h"
#include "platform/widgets/data_grid.h"

namespace orvane::client {

TFormStaffGrpEdit::TFormStaffGrpEdit(const QString& name)
    : Form("FormStaffGrpEdit", "修改组", {300, 0})
    , edGrpCode(ui::lineEdit("edGrpCode", name))
{
    edGrpCode->selectAll();
    setLayout(ui::column({
        ui::form({{"输入组名", edGrpCode}}),
        ui::buttonRow({okButton("BtnOK", {}, "确定"), cancelButton("BtnCancel", "取消")}),
    }));
}

QString TFormStaffGrpEdit::ask()
{
    return showModal() ? edGrpCode->text().trimmed() : QString();
}

TFormUserManaShwMem::TFormUserManaShwMem(const QString& rightsGroup, const GridColumns& columns)
    : Form("FormUserManaShwMem", "权限组成员", {320, 360})
{
    setLayout(ui::column({
        ui::label("lbGroupName", rightsGroup),
        ui::grow(new DataGrid("DBGrid1", dm().ClientDS5, columns, {.rowSelect = true, .autoFit = true})),
        ui::buttonRow({okButton()}),
    }));
}

} // namespace orvane::client
