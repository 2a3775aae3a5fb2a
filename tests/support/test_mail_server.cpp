#include "tests/support/test_mail_server.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "tests/support/basics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>

namespace orvane::test {
namespace {

void makeCertificate(const QString& certificate, const QString& key, MailServerOptions::Tls tls)
{
    const QString name = tls == MailServerOptions::TrustedForAnotherHost ? "DNS:other.invalid" : "IP:127.0.0.1";
    runProgram("openssl",
               {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                "/CN=Mail", "-addext", "subjectAltName=" + name, "-out", certificate, "-keyout", key});
    if (tls != MailServerOptions::Untrusted) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(certificate);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
}

} // namespace

TestMailServer::TestMailServer(const MailServerOptions& options)
{
    QJsonObject settings{{"log", folder_.filePath("log")},
                         {"user", options.user},
                         {"password", options.password},
                         {"refusesMail", options.refusesMail}};
    if (options.tls != MailServerOptions::NoTls) {
        settings["certificate"] = folder_.filePath("certificate.pem");
        settings["key"] = folder_.filePath("key.pem");
        makeCertificate(settings["certificate"].toString(), settings["key"].toString(), options.tls);
    }
    process_.start("/usr/bin/python3", {MAIL_SERVER_SCRIPT, QJsonDocument(settings).toJson()});
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(60'000))
            throw Error("The mail server did not start: " + process_.readAllStandardError());
    }
    host_ = "127.0.0.1:" + process_.readLine().trimmed();
}

TestMailServer::~TestMailServer()
{
    process_.closeWriteChannel();
    process_.waitForFinished();
}

QList<ReceivedMail> TestMailServer::mails() const
{
    QList<ReceivedMail> mails;
    for (const QJsonValue& entry : logged("mail")) {
        ReceivedMail mail{.sender = entry["sender"].toString(),
                          .recipients = entry["recipients"].toVariant().toStringList(),
                          .lines = entry["lines"].toVariant().toStringList(),
                          .encrypted = entry["encrypted"].toBool()};
        const QJsonObject headers = entry["headers"].toObject();
        for (const QString& name : headers.keys())
            mail.headers[name] = headers[name].toString();
        mails << mail;
    }
    return mails;
}

QStringList TestMailServer::logins() const
{
    QStringList users;
    for (const QJsonValue& user : logged("login"))
        users << user.toString();
    return users;
}

QList<QJsonValue> TestMailServer::logged(const QString& kind) const
{
    QList<QJsonValue> entries;
    for (const QByteArray& line : readFile(folder_.filePath("log")).split('\n')) {
        if (const QJsonValue entry = QJsonDocument::fromJson(line)[kind]; !entry.isUndefined())
            entries << entry;
    }
    return entries;
}

} // namespace orvane::test
