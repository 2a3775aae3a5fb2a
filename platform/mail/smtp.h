// Sending a mail through an SMTP server.
#pragma once

#include "platform/base/error.h"
#include "platform/mail/message.h"

namespace orvane::mail {

struct Account {
    QString host; ///< "name" for port 25, or "name:port"
    QString user;
    QString password;
    bool loginRequired = true; ///< without it the login is still offered, but the mail goes whatever the answer
};

enum class Failure { InvalidHost, ConnectionFailed, AuthenticationFailed, NotSent };

/// Its message is the notice for that failure, and on a second line the reason.
class SmtpError : public Error {
public:
    SmtpError(Failure failure, const QString& reason);

    Failure failure() const { return failure_; }

private:
    Failure failure_;
};

/// Returns once the server has accepted the mail, and throws otherwise. Where the server offers STARTTLS, the login
/// and the mail go only over TLS, and only when this computer trusts the server's certificate for that host.
void send(const Account& account, const Message& message);

} // namespace orvane::mail
