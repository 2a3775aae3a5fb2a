// The connection account with which the client opens its link to the server, and the dialog that sets it.
#pragma once

#include "platform/widgets/form.h"

namespace orvane::client {

struct ServerLogon {
    enum Mode { WithoutAccount, WithAccount };

    int LogonMode = WithoutAccount;
    QString LogonName;
    QString LogonPass;
};

ServerLogon GetServerLogon();
void SetServerLogon(const ServerLogon& logon);

/// The login dialogs show a password as "#".
void maskWithHashes(QLineEdit* password);

class TFormLoginServer : public Form {
public:
    explicit TFormLoginServer(const ServerLogon& logon);

    ServerLogon logon() const;

private:
    void rd1Click();

    QRadioButton* const rd1;
    QRadioButton* const rd2;
    QLineEdit* const edLogonName;
    QLineEdit* const edLogonPass;
};

} // namespace orvane::client
