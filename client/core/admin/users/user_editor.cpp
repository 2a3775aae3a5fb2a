#include "client/core/admin/users/user_editor.h"

#include "client/core/admin/users/passwords.h"
#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "client/core/login/login_dialog.h"
#include "platform/base/text.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

bool deleteCurrentUser(ClientDataSet& users)
{
    if (users.isEmpty())
        return false;
    const QString name = users.text("UserName");
    if (users.integer("UserLevel") == 0) {
        prompts::warning("“" + name + "”为系统用户，不能删除！");
        return false;
    }
    if (!prompts::confirm("确认删除名称为“" + name + "”的用户？"))
        return false;
    if (anyRow("DocDownLoad", equals("StaffID", users.value("StaffID")))) {
        prompts::warning("该用户有档案下载记录，不能删除。只有所下载的档案删除后，才能删除该用户！");
        return false;
    }
    users.remove(); // the database takes the memberships and rights along
    return true;
}

TFormUserMana::TFormUserMana(const QVariantList& staffIds, const QStringList& groups, QString presetGroup)
    : Form("FormUserMana", "用户管理", {640, 0})
    , users_(dm().ClientDS7)
    , presetGroup_(std::move(presetGroup))
{
    Panel1 = ui::panel("Panel1", editors());
    setLayout(ui::column({
        Panel1,
        ui::stretch(),
        ui::buttonRow({ui::button("BtnNew", "新增[&N]", {this, &TFormUserMana::BtnNewClick}, "list-add"), BtnDelete,
                       ui::button(
                           "BtnSave", "保存[&S]", [this] { ApplyDataSet(users_); }, "document-save"),
                       exitButton()},
                      {new DataNavigator("DBNavigator1", users_, {"首记录", "前一记录", "后一记录", "尾记录"}),
                       ui::label("Label1", "当前/总数："), lbCont}),
    }));
    SetFormIme(Panel1);

    dbcbGrpCode->setItems(groups);
    dbcbGrpCode->notInList.connect(this, [this](const QString&) { dbcbGrpCode->clearEditText(); });
    dbedLoginName->beforeCommit.connect(this, [this] { checkLoginName(); });
    fillDepartments();

    users_.newRecord.connect(this, [this] { fillNewUser(); });
    users_.afterScroll.connect(this, [this] { showUser(); });
    // The passwords stay on the server: their editors show a mask, and only a typed password is sent.
    if (!OpenSQL(users_, "select StaffID,WorkNo,UserName,UserLevel,LoginName,Email,GrpCode,Status,DepartmentID "
                         "from StaffInfoInpt where "
                             + isIn("StaffID", staffIds) + " order by WorkNo"))
        throw Abort();
}

TFormUserMana::~TFormUserMana()
{
    users_.close();
}

QLayout* TFormUserMana::editors()
{
    auto* dbcbStatus = new DataComboBox("dbcbStatus", {users_, "Status"});
    dbcbStatus->setEditable(false);
    dbcbStatus->setItems({"工作", "离职", "封禁", "暂停", "其它"});
    return ui::form(
        {{"编号：", new DataEdit("dbedWorkNo", {users_, "WorkNo"})},
         {"用户名：", ui::chinese(dbedUserName)},
         {"用户组：", dbcbGrpCode},
         {"所属部门：", dbcbDepartment},
         {"工作状态：", dbcbStatus},
         {"邮箱：", new DataEdit("dbedPhone", {users_, "Email"})},
         {"登录名：", dbedLoginName, 2},
         {"登录口令：", passwordRow("dbedPassword", "BtnPassword", "更改登陆口令", "Password")},
         {"邮箱口令：", passwordRow("edEmailPassword", "BtnEmailPassword", "更改邮箱口令", "EmailPassWord")}},
        2);
}

QLayout* TFormUserMana::passwordRow(const QString& editName, const QString& buttonName, const QString& hint,
                                    const QString& column)
{
    QLineEdit* mask = ui::passwordEdit(editName);
    mask->setText(passwordMask);
    mask->setEnabled(false);
    return ui::row({ui::grow(mask), ui::toolButton(buttonName, "document-edit", hint,
                                                   [=, this] { changePassword(column, hint + "成功！"); })});
}

void TFormUserMana::fillDepartments()
{
    QStringList names;
    QVariantList keys;
    for (const Record& department : lookUpAll("select * from StaffDepartment order by Name")) {
        names << department.text("Name");
        keys << department.value("ID");
    }
    dbcbDepartment->setItems(names, keys);
}

void TFormUserMana::BtnNewClick()
{
    users_.append();
    dbedUserName->setFocus();
}

void TFormUserMana::fillNewUser()
{
    const qint64 key = dm().GetID("Staff");
    users_.set("StaffID", key);
    users_.set("WorkNo", zeroPadded(key, 6));
    users_.set("GrpCode", presetGroup_);
    users_.set("UserLevel", 1);
    users_.set("Status", "工作");
}

void TFormUserMana::showUser()
{
    lbCont->setText(QString("%1/%2").arg(users_.position() + 1).arg(users_.count()));
    Panel1->setEnabled(!users_.isEmpty());
    BtnDelete->setEnabled(LoginUser.bDelete && !users_.isEmpty());
}

void TFormUserMana::checkLoginName()
{
    const QString name = dbedLoginName->text().trimmed();
    dbedLoginName->setText(name);
    if (name.isEmpty())
        return;

    // The rows here may be newer than the database's.
    QVariantList listed;
    bool taken = false;
    for (const Record& user : users_.records()) {
        listed << user.value("StaffID");
        taken |= user.id() != users_.bookmark() && sameName(user.text("LoginName"), name);
    }
    if (taken || anyRow("Staff", allOf({equals("LoginName", name), "not (" + isIn("ID", listed) + ")"}))) {
        dbedLoginName->clear();
        prompts::error("登录名“" + name + "”已存在。");
        throw Abort();
    }
}

void TFormUserMana::changePassword(const QString& column, const QString& success)
{
    users_.post();
    const std::optional<QString> password =
        TFormChgPwd(column == "Password" ? TFormChgPwd::LoginPassword : TFormChgPwd::MailPassword).ask();
    if (!password || !ApplyDataSet(users_)) // a new user must be stored first
        return;
    const qint64 staffId = users_.integer("StaffID");
    if (storePassword(staffId, column, *password, success) && column == "Password" && staffId == LoginUser.ID)
        followPasswordChange(*password);
}

void TFormUserMana::FormClose()
{
    saveOrDiscard(users_);
}

} // namespace orvane::client
