#include "platform/mail/smtp.h"

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QUrl>

namespace orvane::mail {
namespace {

constexpr int defaultPort = 25;
constexpr int patienceMs = 30'000;
constexpr qsizetype longestReply = 64 * 1024;

QString noticeOf(Failure failure)
{
    switch (failure) {
    case Failure::InvalidHost: return "您可能还没有建立Internet网络连接，建立连接后再发送。";
    case Failure::ConnectionFailed: return "网络连接失败。";
    case Failure::AuthenticationFailed: return "发邮件的UserID设置不正确！";
    case Failure::NotSent: break;
    }
    return "发送失败。";
}

struct Reply {
    int code = 0;
    QStringList lines; ///< without their codes

    bool isPositive() const { return code / 100 == 2; }
    QString text() const { return QString("%1 %2").arg(code).arg(lines.join(' ')); }
};

class Dialogue {
public:
    /// Connects, greets, and goes over to TLS where the server offers it.
    explicit Dialogue(const QString& host)
    {
        const QUrl address("smtp://" + host.trimmed());
        if (address.host().isEmpty())
            throw SmtpError(Failure::InvalidHost, host);
        socket_.connectToHost(address.host(QUrl::FullyEncoded), address.port(defaultPort));
        if (!socket_.waitForConnected(patienceMs)) {
            const bool unknown = socket_.error() == QAbstractSocket::HostNotFoundError;
            throw SmtpError(unknown ? Failure::InvalidHost : stage_, socket_.errorString());
        }
        require(readReply());
        if (sayHello().lines.contains("STARTTLS", Qt::CaseInsensitive)) {
            startTls();
            sayHello();
        }
        stage_ = Failure::NotSent;
    }

    void logIn(const Account& account)
    {
        constexpr int goOn = 334, loggedIn = 235;
        Reply reply = ask("AUTH LOGIN");
        // The star breaks off a login that asks for more than these two.
        for (const QByteArray& answer :
             {account.user.toUtf8().toBase64(), account.password.toUtf8().toBase64(), QByteArray("*")}) {
            if (reply.code == goOn)
                reply = ask(answer);
        }
        if (account.loginRequired && reply.code != loggedIn)
            throw SmtpError(Failure::AuthenticationFailed, reply.text());
    }

    void deliver(const Message& message, const QByteArray& content)
    {
        constexpr int sendContent = 354;
        require(ask("MAIL FROM:" + bracketed(message.fromAddress)));
        require(ask("RCPT TO:" + bracketed(message.toAddress)));
        if (const Reply reply = ask("DATA"); reply.code != sendContent)
            throw SmtpError(stage_, reply.text());
        require(ask(content + '.'));
    }

    /// The mail is accepted by now, so nothing that happens here is a failure.
    void quit()
    {
        socket_.write("QUIT\r\n");
        socket_.waitForReadyRead(2000);
    }

private:
    Reply sayHello()
    {
        const QHostAddress self = socket_.localAddress();
        const QByteArray name = (self.protocol() == QAbstractSocket::IPv6Protocol ? "[IPv6:" : "[")
                                + self.toString().section('%', 0, 0).toLatin1() + ']';
        const Reply reply = ask("EHLO " + name);
        return require(reply.isPositive() ? reply : ask("HELO " + name));
    }

    void startTls()
    {
        require(ask("STARTTLS"));
        socket_.readAll(); // what came in the clear behind the reply must not pass for a protected answer
        socket_.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket_.startClientEncryption();
        if (!socket_.waitForEncrypted(patienceMs))
            throw SmtpError(stage_, socket_.errorString());
    }

    Reply ask(const QByteArray& command)
    {
        socket_.write(command + "\r\n");
        return readReply();
    }

    Reply readReply()
    {
        const QDeadlineTimer deadline(patienceMs);
        Reply reply;
        for (qsizetype length = 0;;) {
            if (length + socket_.bytesAvailable() > longestReply)
                throw SmtpError(stage_, "邮件服务器的应答太长。");
            if (socket_.canReadLine()) {
                const QByteArray line = socket_.readLine();
                length += line.size();
                reply.code = line.left(3).toInt();
                reply.lines << QString::fromUtf8(line.mid(4)).trimmed();
                if (line.mid(3, 1) != "-")
                    return reply;
            } else if (deadline.hasExpired() || !socket_.waitForReadyRead(int(deadline.remainingTime()))) {
                throw SmtpError(stage_, socket_.errorString());
            }
        }
    }

    Reply require(const Reply& reply) const
    {
        if (!reply.isPositive())
            throw SmtpError(stage_, reply.text());
        return reply;
    }

    QSslSocket socket_;
    Failure stage_ = Failure::ConnectionFailed; ///< what a failure means at this point of the dialogue
};

} // namespace

SmtpError::SmtpError(Failure failure, const QString& reason)
    : Error(noticeOf(failure) + '\n' + reason)
    , failure_(failure)
{
}

void send(const Account& account, const Message& message)
{
    const QByteArray content = mimeBytes(message); // a bad address fails before anyone is called
    Dialogue dialogue(account.host);
    dialogue.logIn(account);
    dialogue.deliver(message, content);
    dialogue.quit();
}

} // namespace orvane::mail
