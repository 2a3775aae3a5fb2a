#include "client/core/admin/users/user_manager.h"

#include "client/core/admin/rights/rights_editor.h"
#include "client/core/admin/users/user_dialogs.h"
#include "client/core/admin/users/user_editor.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

const QString allMembers = "全部成员";

Sql membersOf(const QString& group)
{
    return Sql("StaffID in (select StaffID from StaffGrp where GrpCode=?)", group);
}

/// The name of the selected rights group. Without one the command ends.
QString selectedRightsGroup(const CheckList& rights)
{
    if (rights.selectedText().isEmpty()) {
        prompts::warning("先选中需要查看的权限名！");
        throw Abort();
    }
    return rights.selectedText();
}

void saveWhenChanged(bool& changed, const std::function<void()>& save)
{
    try {
        if (changed)
            save();
    } catch (const Error& failure) {
        discardOrStay(Error("权限没有保存：" + messageOf(failure)));
    }
    changed = false;
}

} // namespace

TFormUserManaNew::TFormUserManaNew(const QMenuBar& mainMenu)
    : Form("FormUserManaNew", "用户管理", {720, 560})
    , mainMenu_(mainMenu)
    , users_(dm().ClientDS3)
{
    const auto BtnRefreshClick = [this] {
        saveRights();
        ShowStaffRight(); // the group's save may have changed them
    };
    setLayout(ui::column({
        ui::grow(groupsBox(), 2),
        ui::grow(membersBox(), 3),
        ui::buttonRow({ui::button("BtnRefresh", "保存[&R]", BtnRefreshClick, "document-save"), exitButton()}),
    }));

    lbStaffGrp->addItem(allMembers);
    lbStaffGrp->addItems(lookUpTexts("select distinct GrpCode from StaffGrp order by GrpCode"));
    fillRightsLists();
    users_.beforeScroll.connect(this, [this] { SaveStaffRight(); });
    users_.afterScroll.connect(this, [this] { ShowStaffRight(); });
    showGroup(0);

    onSignal(lbStaffGrp, &QListWidget::itemSelectionChanged, this, &TFormUserManaNew::lbStaffGrpClick);
    onSignal(lbStaffGrp, &QListWidget::itemDoubleClicked, this, &TFormUserManaNew::BtnEditGrpClick);
    connect(ckStaffRight, &CheckList::toggled, this, [this] { FStaffRightChanged = true; });
    connect(ckStaffGrpRight, &CheckList::toggled, this, [this] { FGrpRightChanged = true; });
}

TFormUserManaNew::~TFormUserManaNew()
{
    users_.close();
}

QWidget* TFormUserManaNew::groupsBox()
{
    const auto showGroupHolders = [this] {
        showHolders(*ckStaffGrpRight, "select GrpCode from StaffGrpRightInpt where GroupName=?",
                    {{"GrpCode", "用户组"}});
    };
    return ui::group(
        "用户组",
        ui::row({
            ui::grow(ui::column(
                {ui::label("Label1", "组名"), lbStaffGrp,
                 ui::row({ui::button("BtnNewGrp", "新增组", {this, &TFormUserManaNew::BtnNewGrpClick}),
                          ui::button("BtnEditGrp", "修改组", {this, &TFormUserManaNew::BtnEditGrpClick}),
                          ui::button("BtnDeleGrp", "删除组", {this, &TFormUserManaNew::BtnDeleGrpClick})})})),
            ui::grow(ui::column({ui::label("Label2", "权限名称"), ckStaffGrpRight,
                                 ui::buttonRow({ui::button("BtnStaffGrp", "查看权限分配[&G]", showGroupHolders),
                                                ui::button("BtnDetail", "查看权限详情[&D]",
                                                           {this, &TFormUserManaNew::BtnDetailClick})})})),
        }));
}

QWidget* TFormUserManaNew::membersBox()
{
    auto* DBGridStaff = new DataGrid("DBGridStaff", users_, {{"WorkNo", "编号", 80}, {"UserName", "名称", 180}},
                                     {.rowSelect = true, .autoFit = true});
    const auto BtnEditStaffClick = [this] { editMembers(false); };
    onSignal(DBGridStaff, &DataGrid::rowDoubleClicked, this, BtnEditStaffClick);
    const auto showUserHolders = [this] {
        showHolders(
            *ckStaffRight,
            "select WorkNo,UserName from Staff where ID in (select StaffID from StaffRightInpt where GroupName=?)",
            {{"WorkNo", "编号"}, {"UserName", "名称"}});
    };
    return ui::group(
        "用户",
        ui::row({
            ui::grow(ui::column(
                {ui::label("Label3", "组内成员"), DBGridStaff,
                 ui::row({ui::button("BtnNewStaff", "新增成员", [this] { editMembers(true); }),
                          ui::button("BtnEditStaff", "修改成员", BtnEditStaffClick),
                          ui::button("BtnDeleStaff", "删除成员", {this, &TFormUserManaNew::BtnDeleStaffClick})})})),
            ui::grow(ui::column({ui::label("Label4", "权限名称"), ckStaffRight,
                                 ui::buttonRow({ui::button("BtnStaff", "查看权限分配[&S]", showUserHolders)})})),
        }));
}

QString TFormUserManaNew::shownGroup() const
{
    return FGrpIndex > 0 ? lbStaffGrp->item(FGrpIndex)->text() : QString();
}

QStringList TFormUserManaNew::groupNames() const
{
    QStringList names;
    for (int index = 1; index < lbStaffGrp->count(); ++index)
        names << lbStaffGrp->item(index)->text();
    return names;
}

void TFormUserManaNew::FillStaff()
{
    OpenSQL(users_, "select distinct StaffID,UserLevel,WorkNo,UserName from StaffInfoInpt"
                        + where(FGrpIndex > 0 ? membersOf(shownGroup()) : Sql()) + " order by WorkNo");
}

void TFormUserManaNew::fillRightsLists()
{
    const QStringList names = lookUpTexts("select GroupName from RightGroup order by ID");
    ckStaffGrpRight->setItems(names);
    ckStaffRight->setItems(names);
}

// A list stays disabled when its rights cannot be read, so that a guess is never saved over them.
void TFormUserManaNew::ShowStaffRight()
{
    FStaffRightChanged = false;
    ckStaffRight->setAllChecked(false);
    ckStaffRight->setEnabled(false);
    if (users_.isEmpty())
        return;
    ckStaffRight->setCheckedTexts(
        lookUpTexts(Sql("select GroupName from StaffRightInpt where StaffID=?", users_.value("StaffID"))));
    ckStaffRight->setEnabled(true);
}

void TFormUserManaNew::ShowGrpRight()
{
    FGrpRightChanged = false;
    ckStaffGrpRight->setAllChecked(false);
    ckStaffGrpRight->setEnabled(false);
    if (FGrpIndex == 0)
        return;
    ckStaffGrpRight->setCheckedTexts(
        lookUpTexts(Sql("select GroupName from StaffGrpRightInpt where GrpCode=?", shownGroup())));
    ckStaffGrpRight->setEnabled(true);
}

void TFormUserManaNew::SaveStaffRight()
{
    saveWhenChanged(FStaffRightChanged, [this] {
        const qint64 user = users_.integer("StaffID");
        dm().AppServer().StaffRightSave(user, ckStaffRight->checkedTexts(),
                                        {Sql("delete from StaffRight where StaffID=?", user)});
    });
}

void TFormUserManaNew::SaveStaffGrpRight()
{
    saveWhenChanged(FGrpRightChanged, [this] {
        // Of their own rights groups the members keep only the first.
        dm().AppServer().StaffGrpRightSave(shownGroup(), ckStaffGrpRight->checkedTexts(),
                                           {Sql("delete from StaffGrpRight where GrpCode=?", shownGroup()),
                                            "delete from StaffRight where RightID<>1 and " + membersOf(shownGroup())});
    });
}

void TFormUserManaNew::saveRights()
{
    SaveStaffRight();
    SaveStaffGrpRight();
}

void TFormUserManaNew::lbStaffGrpClick()
{
    const QListWidgetItem* selected = lbStaffGrp->selectedItems().value(0);
    const int index = selected ? lbStaffGrp->row(selected) : FGrpIndex;
    if (index == FGrpIndex)
        return;
    if (runCommand({this, &TFormUserManaNew::saveRights}))
        showGroup(index);
    else
        lbStaffGrp->setCurrentRow(FGrpIndex);
}

void TFormUserManaNew::showGroup(int index)
{
    FGrpIndex = index;
    lbStaffGrp->setCurrentRow(index);
    FillStaff();
    ShowGrpRight();
}

void TFormUserManaNew::showHolders(const CheckList& rights, const QString& query, const GridColumns& columns)
{
    const QString name = selectedRightsGroup(rights);
    saveRights();
    if (!OpenSQL(dm().ClientDS5, Sql(query, name)))
        return;
    if (dm().ClientDS5.isEmpty())
        prompts::information("该权限无成员！");
    else
        TFormUserManaShwMem(name, columns).showModal();
}

void TFormUserManaNew::BtnDetailClick()
{
    const QString name = selectedRightsGroup(*ckStaffGrpRight);
    saveRights();
    {
        TFormUserRight editor(mainMenu_);
        dm().ClientDS4.locate("GroupName", name);
        editor.showModal();
    }
    fillRightsLists();
    ShowGrpRight();
    ShowStaffRight();
}

bool TFormUserManaNew::isFreeGroupName(const QString& name) const
{
    if (name != allMembers && !groupNames().contains(name))
        return true;
    prompts::warning("组名" + name + "已存在！");
    return false;
}

void TFormUserManaNew::BtnNewGrpClick()
{
    const QString name = TFormStaffGrpEdit().ask();
    if (!name.isEmpty() && isFreeGroupName(name) && ExecSQLCmd(Sql("insert into StaffGrp(GrpCode) values(?)", name)))
        lbStaffGrp->addItem(name);
}

void TFormUserManaNew::BtnEditGrpClick()
{
    if (lbStaffGrp->selectedItems().isEmpty())
        return prompts::warning("选择要修改的组名！");
    if (FGrpIndex == 0)
        return prompts::warning("全部成员组名不能修改！");

    const QString oldName = shownGroup();
    const QString name = TFormStaffGrpEdit(oldName).ask();
    if (name.isEmpty() || name == oldName || !isFreeGroupName(name))
        return;
    saveRights();
    if (ExecSQLCmd({Sql("update StaffGrp set GrpCode=? where GrpCode=?", name, oldName),
                    Sql("update StaffGrpRight set GrpCode=? where GrpCode=?", name, oldName)}))
        lbStaffGrp->item(FGrpIndex)->setText(name);
}

void TFormUserManaNew::BtnDeleGrpClick()
{
    if (lbStaffGrp->selectedItems().isEmpty())
        return prompts::warning("选择要删除的组名！");
    if (FGrpIndex == 0)
        return prompts::warning("全部成员组不能删除！");

    const QString name = shownGroup();
    if (!prompts::confirm("确认删除组名“" + name + "”？"))
        return;
    if (anyRow("StaffInfoInpt", membersOf(name)))
        return prompts::warning("组内用户不为空，不能删除！");
    if (!ExecSQLCmd({Sql("delete from StaffGrp where GrpCode=?", name),
                     Sql("delete from StaffGrpRight where GrpCode=?", name)}))
        return;
    const int deleted = FGrpIndex;
    showGroup(0);
    delete lbStaffGrp->takeItem(deleted);
}

void TFormUserManaNew::editMembers(bool addOne)
{
    if (!addOne && users_.isEmpty())
        return;
    saveRights();
    const QVariant current = users_.value("StaffID");
    QVariantList members;
    for (const Record& user : users_.records())
        members << user.value("StaffID");
    {
        TFormUserMana editor(members, groupNames(), FGrpIndex > 0 ? shownGroup() : groupNames().value(0));
        if (addOne)
            editor.BtnNewClick();
        else
            dm().ClientDS7.locate("StaffID", current);
        editor.showModal();
    }
    FillStaff();
    if (!addOne)
        users_.locate("StaffID", current);
}

void TFormUserManaNew::BtnDeleStaffClick()
{
    if (deleteCurrentUser(users_) && !ApplyDataSet(users_))
        users_.cancelUpdates();
}

void TFormUserManaNew::FormClose()
{
    saveRights();
}

} // namespace orvane::client
