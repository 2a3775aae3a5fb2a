// The login. When the dialog is accepted, the data module is connected and `LoginUser` is filled.
#pragma once

#include "platform/widgets/form.h"

namespace orvane::client {

struct LoginResult;

/// Puts a new password in place of the remembered one, when the login window remembers the password of the login
/// that this program runs under; otherwise the next start would offer the old one.
void followPasswordChange(const QString& password);

class TFormLogin : public Form {
public:
    /// `ORVANE_SERVER`, when set, is proposed in place of the remembered server.
    TFormLogin();

private:
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

    void SetCurUserName();
    void SaveCurUser() const;
    void cbLoginNameNotInList();
    void SaveUserList() const;

    void BtnSeleUserClick();
    void OKBtnClick();
    void ConnectServer();
    void explainRefusal(const LoginResult& login);

    QLineEdit* const edServer;
    QComboBox* const cbLoginName;
    QLineEdit* const edPassword;
    QCheckBox* const ckSaveLoginName;
    QCheckBox* const ckSavePassword;
    QPushButton* const OKBtn;

    QStringList loginNames_;
    bool namesChanged_ = false;
    int FTryCount = 0;
};

} // namespace orvane::client
