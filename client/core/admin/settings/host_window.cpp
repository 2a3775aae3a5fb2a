#include "client/core/admin/settings/host_window.h"

#include "client/core/admin/users/passwords.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/editors.h"

namespace orvane::client {

TFormSysHost::TFormSysHost()
    : Form("FormSysHost", "服务器设置", {460, 0})
    , host_(dm().ClientDS4)
{
    setLayout(ui::column({
        ui::form({{"照片档案服务器网址：", new DataEdit("edWWWHost", {host_, "wwwHost"})},
                  {"发件服务器网址：", new DataEdit("edEmailHost", {host_, "EmailHost"})}}),
        new DataCheckBox("cbHostVerify", "发件服务器需要身份认证", {host_, "HostVerify"}),
        ui::group({}, ui::column({
                          new DataCheckBox("cbUseMyEmail", "使用如下Email地址发送邮件", {host_, "UseMyEmail"}),
                          ui::form({{"Email地址：", new DataEdit("edEmailAdd", {host_, "EmailAdd"})},
                                    {"Email密码：", edEmailPwd}}),
                      })),
        ui::buttonRow({okButton("BtnOK", {this, &TFormSysHost::BtnOKClick}), cancelButton()}),
    }));
    openHost();

    // The password stays on the server. Typing replaces its mask as a whole.
    edEmailPwd->setText(passwordMask);
    connect(edEmailPwd, &QLineEdit::cursorPositionChanged, this, [this] {
        if (!edEmailPwd->isModified())
            edEmailPwd->selectAll();
    });
}

TFormSysHost::~TFormSysHost()
{
    host_.close();
}

void TFormSysHost::openHost()
{
    if (!anyRow("DocHost", {}))
        host_.execute({"insert into DocHost(wwwHost) values(null)"});
    if (!OpenSQL(host_, "select ID,wwwHost,EmailHost,HostVerify,UseMyEmail,EmailAdd from DocHost order by ID"))
        throw Abort();
}

void TFormSysHost::BtnOKClick()
{
    host_.post();
    Sql update("update DocHost set wwwHost=?,EmailHost=?,HostVerify=?,EmailAdd=?,UseMyEmail=?", host_.text("wwwHost"),
               host_.text("EmailHost"), host_.flag("HostVerify"), host_.text("EmailAdd"), host_.flag("UseMyEmail"));
    const bool newPassword = edEmailPwd->text() != passwordMask;
    if (newPassword)
        update += Sql(",EmailPwd=?", edEmailPwd->text());
    if (!(host_.hasChanges() || newPassword) || ExecSQLCmd(update + where(equals("ID", host_.value("ID")))))
        accept();
}

} // namespace orvane::client
