// The addresses of the web server and the mail server, and the account for approval mails.
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TFormSysHost : public Form {
public:
    TFormSysHost();
    ~TFormSysHost() override;

private:
    void openHost();
    void BtnOKClick();

    ClientDataSet& host_;
    QLineEdit* edEmailPwd = ui::passwordEdit("edEmailPwd");
};

} // namespace orvane::client
