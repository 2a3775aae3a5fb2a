// The dialog in which the server is told how to reach its database.
#pragma once

#include "platform/widgets/form.h"
#include "server/settings.h"

namespace orvane::server {

/// "确定" and the connection test write into `ServerInfo`; closing the dialog otherwise leaves it as it is.
class TFormSetServer : public Form {
public:
    TFormSetServer(SerInfo& ServerInfo, QWidget* parent);

private:
    void followLoginMode();
    void GetServerParam();
    void OKBtnClick();
    void BtnTestContClick();

    SerInfo& ServerInfo;
    QComboBox* editServer = ui::editableComboBox("editServer");
    QLineEdit* EditDatabase = ui::lineEdit("EditDatabase", ServerInfo.DataBase);
    QRadioButton* rdWin = ui::radioButton("rdWin", "使用Windows集成安全设置", ServerInfo.LoginMode == 0);
    QRadioButton* rdUser = ui::radioButton("rdUser", "使用指定的用户名称和密码", ServerInfo.LoginMode != 0);
    QLineEdit* EditLogin = ui::lineEdit("EditLogin", ServerInfo.Login);
    QLineEdit* EditPassword = ui::passwordEdit("EditPassword");
    QLabel* lbEngine = ui::label("lbEngine");
};

} // namespace orvane::server
