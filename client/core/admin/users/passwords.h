// Changing a password: the user's own, and from the user editor anybody's.
#pragma once

#include "platform/widgets/form.h"

namespace orvane::client {

/// Asks for a new password twice. Enter confirms; two entries that differ are typed again.
class TFormChgPwd : public Form {
public:
    /// A login password may not be empty; a mail password may be cleared.
    enum Kind { LoginPassword, MailPassword };

    explicit TFormChgPwd(Kind kind);

    /// Runs the dialog. Nothing when it is cancelled.
    std::optional<QString> ask();

private:
    void BtnOKClick();

    Kind kind_;
    QLineEdit* edPwd = ui::passwordEdit("edPwd");
    QLineEdit* edPwdSnd = ui::passwordEdit("edPwdSnd");
};

/// Stands for a stored password in an editor, whatever its length.
inline const QString passwordMask = "********";

/// Stores a password in that column of `Staff`, and shows `success` only when the server took it, as it tells.
bool storePassword(qint64 staffId, const QString& column, const QString& password, const QString& success);

void ItemUserPasswordClick();

} // namespace orvane::client
