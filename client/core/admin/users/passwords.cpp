#include "client/core/admin/users/passwords.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/login/login_dialog.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

TFormChgPwd::TFormChgPwd(Kind kind)
    : Form("FormChgPwd", "更改口令", {300, 0})
    , kind_(kind)
{
    QPushButton* ok = okButton("BtnOK", {this, &TFormChgPwd::BtnOKClick});
    ok->setAutoDefault(false);
    ok->setDefault(true); // Enter in either field confirms
    setLayout(ui::column({
        ui::form({{"新口令", edPwd}, {"再输一次", edPwdSnd}}),
        ui::buttonRow({ok, cancelButton()}),
    }));
}

std::optional<QString> TFormChgPwd::ask()
{
    return showModal() ? std::optional(edPwd->text()) : std::nullopt;
}

void TFormChgPwd::BtnOKClick()
{
    const char* refusal = nullptr;
    if (edPwd->text() != edPwdSnd->text())
        refusal = "两次输入口令不一致，更改口令失败！";
    else if (kind_ == LoginPassword && edPwd->text().isEmpty())
        refusal = "登录口令不能为空。";
    if (!refusal) {
        accept();
        return;
    }
    prompts::warning(refusal);
    edPwd->clear();
    edPwdSnd->clear();
    edPwd->setFocus();
}

bool storePassword(qint64 staffId, const QString& column, const QString& password, const QString& success)
{
    if (!ExecSQLCmd(Sql("update Staff set " + column + "=? where ID=?", password, staffId)))
        return false;
    prompts::information(success);
    return true;
}

void ItemUserPasswordClick()
{
    const std::optional<QString> password = TFormChgPwd(TFormChgPwd::LoginPassword).ask();
    if (password && storePassword(LoginUser.ID, "Password", *password, "更改口令成功！"))
        followPasswordChange(*password);
}

} // namespace orvane::client
