// A real SMTP server on loopback, and the mails that it accepted, decoded by a mail library that is not ours.
#pragma once

#include <QJsonValue>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace orvane::test {

struct MailServerOptions {
    enum Tls { NoTls, Trusted, Untrusted, TrustedForAnotherHost };

    QString user = "archive";
    QString password = "secret"; ///< another login is refused, but a mail is taken without one
    Tls tls = NoTls;             ///< whether STARTTLS is offered, and what this process makes of the certificate
    bool refusesMail = false;
};

struct ReceivedMail {
    QString sender;
    QStringList recipients;
    QMap<QString, QString> headers;
    QStringList lines;
    bool encrypted = false;
};

class TestMailServer {
public:
    explicit TestMailServer(const MailServerOptions& options = {});
    ~TestMailServer();

    /// "127.0.0.1:port"
    QString host() const { return host_; }
    QList<ReceivedMail> mails() const;
    /// The user names of all logins that were tried.
    QStringList logins() const;

private:
    QList<QJsonValue> logged(const QString& kind) const;

    QTemporaryDir folder_;
    QProcess process_;
    QString host_;
};

} // namespace orvane::test
