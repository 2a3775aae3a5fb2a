#include "client/core/admin/users/passwords.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

TFormChgPwd::TFormChgPwd()
    : Form("FormChgPwd", "更改口令", {300, 0})
{
    setLayout(ui::column({
        ui::form({{"新口令", edPwd}, {"再输一次", edPwdSnd}}),
        ui::buttonRow({okButton(), cancelButton()}),
    }));
}

std::optional<QString> TFormChgPwd::ask()
{
    if (!showModal())
        return std::nullopt;
    if (edPwd->text() != edPwdSnd->text()) {
        prompts::warning("两次输入口令不一致，更改口令失败！");
        return std::nullopt;
    }
    return edPwd->text();
}

void storePassword(qint64 staffId, const QString& column, const QString& password, const QString& success)
{
    if (ExecSQLCmd(Sql("update Staff set " + column + "=? where ID=?", password, staffId)))
        prompts::information(success);
}

void ItemUserPasswordClick()
{
    if (const std::optional<QString> password = TFormChgPwd().ask())
        storePassword(LoginUser.ID, "Password", *password, "更改口令成功！");
}

} // namespace orvane::client
