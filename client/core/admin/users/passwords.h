// Changing a password: the user's own, and from the user editor anybody's.
#pragma once

#include "platform/widgets/form.h"

namespace orvane::client {

/// Asks for a new password twice.
class TFormChgPwd : public Form {
public:
    TFormChgPwd();

    /// Runs the dialog. Nothing when it is cancelled, or after the warning that the two entries differ.
    std::optional<QString> ask();

private:
    QLineEdit* edPwd = ui::passwordEdit("edPwd");
    QLineEdit* edPwdSnd = ui::passwordEdit("edPwdSnd");
};

/// Stands for a stored password in an editor, whatever its length.
inline const QString passwordMask = "********";

/// Stores a password in that column of `Staff`, and shows `success` only when the server took it.
void storePassword(qint64 staffId, const QString& column, const QString& password, const QString& success);

void ItemUserPasswordClick();

} // namespace orvane::client
