#include "client/core/login/server_logon.h"

#include "platform/base/ini_file.h"
#include "platform/base/secrets.h"

namespace orvane::client {
namespace {

const QString section = "ServerLogon";

} // namespace

ServerLogon GetServerLogon()
{
    const IniFile settings;
    return {settings.readInt(section, "LogonMode"), settings.readString(section, "LogonName"),
            DecPassWord(settings.readString(section, "LogonPass").toLatin1())};
}

void SetServerLogon(const ServerLogon& logon)
{
    IniFile settings;
    settings.write(section, "LogonMode", logon.LogonMode);
    settings.write(section, "LogonName", logon.LogonName);
    settings.write(section, "LogonPass", QString::fromLatin1(EncPassWord(logon.LogonPass)));
    settings.save();
}

void maskWithHashes(QLineEdit* password)
{
    password->setStyleSheet(QString("QLineEdit { lineedit-password-character: %1 }").arg(int('#')));
}

TFormLoginServer::TFormLoginServer(const ServerLogon& logon)
    : Form("FormLoginServer", "设置服务器连接方式")
    , rd1(ui::radioButton("rd1", "本机当前用户在服务器已经认证或服务器不需要用户身份认证"))
    , rd2(ui::radioButton("rd2", "用下列服务器上的用户连接服务器"))
    , edLogonName(ui::lineEdit("edLogonName", logon.LogonName))
    , edLogonPass(ui::passwordEdit("edLogonPass"))
{
    auto* account =
        ui::form({{ui::label("Label1", "用户名"), edLogonName}, {ui::label("Label2", "用户密码"), edLogonPass}});
    account->setContentsMargins(20, 0, 0, 8);
    setLayout(ui::column({rd1, rd2, account, ui::buttonRow({okButton("OKBtn"), cancelButton("CancelBtn")})}));

    maskWithHashes(edLogonPass);
    edLogonPass->setText(logon.LogonPass);
    (logon.LogonMode == ServerLogon::WithoutAccount ? rd1 : rd2)->setChecked(true);
    rd1Click();
    connect(rd1, &QRadioButton::toggled, this, &TFormLoginServer::rd1Click);
}

ServerLogon TFormLoginServer::logon() const
{
    return {rd1->isChecked() ? ServerLogon::WithoutAccount : ServerLogon::WithAccount, edLogonName->text(),
            edLogonPass->text()};
}

void TFormLoginServer::rd1Click()
{
    edLogonName->setDisabled(rd1->isChecked());
    edLogonPass->setDisabled(rd1->isChecked());
}

} // namespace orvane::client
