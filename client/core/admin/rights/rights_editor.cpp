#include "client/core/admin/rights/rights_editor.h"

#include "client/core/admin/rights/coverage_pane.h"
#include "client/core/admin/rights/menu_rights_pane.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

bool isPreset(const Record& group)
{
    return group.integer("RightID") <= 3;
}

/// The edited rows of `RightGroupInpt` as statements on `RightGroup`, so that they commit with the rights of a group.
QList<Sql> rowStatements(const Delta& delta)
{
    const auto column = [&](int field) { return field == 0 ? QString("ID") : delta.fields[field].name; };
    QList<Sql> statements;
    for (const RowChange& change : delta.changes) {
        const QVariant key = change.values().value(0);
        if (change.kind == UpdateKind::Delete) {
            statements << Sql("delete from RightGroup where ID=?", key);
            continue;
        }
        QStringList names;
        QVariantList values;
        for (int field = 0; field < delta.fields.size(); ++field) {
            const QVariant value = change.newValues.value(field);
            const bool given = change.kind == UpdateKind::Insert ? !value.isNull()
                                                                 : field > 0 && value != change.oldValues.value(field);
            if (given) {
                names << column(field);
                values << value;
            }
        }
        if (change.kind == UpdateKind::Insert)
            statements << Sql::withValues("insert into RightGroup(" + names.join(',') + ") values("
                                              + QStringList(names.size(), "?").join(',') + ')',
                                          values);
        else if (!names.isEmpty())
            statements << Sql::withValues("update RightGroup set " + names.join("=?,") + "=? where ID=?",
                                          values << key);
    }
    return statements;
}

} // namespace

TFormUserRight::TFormUserRight(const QMenuBar& mainMenu)
    : Form("FormUserRight", "权限组管理", {800, 620})
    , groups_(dm().ClientDS4)
    , DBGrid1(new DataGrid("DBGrid1", groups_, {{"GroupName", "权限组名"}}, {.editable = true, .autoFit = true}))
    , menuRights_(new MenuRightsPane(mainMenu, groups_))
    , coverage_(new CoveragePane(groups_))
{
    auto* DeleBtn = ui::button("DeleBtn", "删除[&D]", {this, &TFormUserRight::DeleBtnClick}, "list-remove");
    DeleBtn->setEnabled(LoginUser.bDelete);
    setLayout(ui::row({
        ui::grow(
            ui::column({ui::grow(ui::chinese(DBGrid1)),
                        ui::row({ui::button("InstBtn", "添加[&A]", {this, &TFormUserRight::InstBtnClick}, "list-add"),
                                 DeleBtn, exitButton("ExitBtn")})})),
        ui::grow(ui::column({ui::grow(menuRights_, 5), ui::grow(coverage_, 4)}), 2),
    }));
    SetFormIme(this);
    DBGrid1->setCanEdit([](const Record& group, const QString&) { return !isPreset(group); });

    groups_.newRecord.connect(this, [this] { fillNewGroup(); });
    groups_.beforeScroll.connect(this, [this] { SaveToDB(); });
    groups_.afterScroll.connect(this, [this] { ShowRightData(); });
    if (!OpenSQL(groups_, "select * from RightGroupInpt order by RightID"))
        throw Abort();
}

TFormUserRight::~TFormUserRight()
{
    groups_.close();
}

void TFormUserRight::fillNewGroup()
{
    groups_.set("RightID", dm().GetID("RightGroup"));
    groups_.set("SecretAll", true);
    groups_.set("ClassCodeAll", true);
    menuRights_->clearOperations();
}

// The panes stay disabled when the rights cannot be read, so that a guess is never saved over them.
void TFormUserRight::ShowRightData()
{
    const auto hold = [this](RowId group) {
        shownGroup_ = group;
        menuRights_->setEnabled(group != noRow);
        coverage_->setEnabled(group != noRow);
    };
    hold(noRow);
    if (groups_.isEmpty())
        return;
    menuRights_->GetMenuValue();
    coverage_->showGroup();
    hold(groups_.bookmark());
}

// The group's row and its rights commit together, the row first: a new group is stored before its rights.
void TFormUserRight::SaveToDB()
{
    // Asked for only once a new row that was left blank has been dropped.
    const auto rights = [this] {
        return shownGroup_ != noRow && shownGroup_ == groups_.bookmark() ? menuRights_->rewrite() + coverage_->rewrite()
                                                                         : QList<Sql>();
    };
    try {
        const BusyCursor busy;
        bool sent = false;
        groups_.applyUpdates([&](const Delta& delta) {
            sent = true;
            groups_.execute(rowStatements(delta) + rights());
            return DeltaResult();
        });
        if (const QList<Sql> statements = sent ? QList<Sql>() : rights(); !statements.isEmpty())
            groups_.execute(statements);
    } catch (const Error& failure) {
        discardOrStay(Error("权限组没有保存：" + messageOf(failure)));
        groups_.cancelUpdates();
    }
}

void TFormUserRight::InstBtnClick()
{
    groups_.append();
    DBGrid1->focusColumn();
}

void TFormUserRight::DeleBtnClick()
{
    groups_.post();
    const Record group = groups_.current();
    if (isPreset(group))
        return prompts::warning("此权限为系统预置权限，不能删除！");
    if (anyRow("StaffRight", equals("RightID", group.value("RightID"))))
        return prompts::warning("此权限有用户引用，不能删除！");
    if (!prompts::confirm("确认删除组名为“" + group.text("GroupName").trimmed() + "”记录吗？"))
        return;

    groups_.remove(); // the database takes its rights along
    if (!ApplyDataSet(groups_))
        groups_.cancelUpdates(group.id());
    DBGrid1->focusColumn();
}

void TFormUserRight::FormClose()
{
    SaveToDB();
}

} // namespace orvane::client
