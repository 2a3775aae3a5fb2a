#include "platform/mail/message.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

namespace orvane::mail {
namespace {

/// Free text for a header, as encoded words on one line each. A header has no character references, so text beyond
/// GB2312 goes as UTF-8.
QByteArray encodedWords(const QString& text)
{
    constexpr qsizetype charactersPerWord = 10;
    const bool isGb2312 = toGb2312Markup(text) == toGb18030(text);
    const std::u32string characters = text.simplified().toStdU32String();

    QByteArrayList words;
    for (size_t start = 0; start < characters.size(); start += charactersPerWord) {
        const QString part = QString::fromStdU32String(characters.substr(start, charactersPerWord));
        words << (isGb2312 ? "=?gb2312?B?" + toGb18030(part).toBase64() : "=?utf-8?B?" + part.toUtf8().toBase64())
                     + "?=";
    }
    return words.join("\r\n ");
}

QByteArray base64Lines(const QByteArray& bytes)
{
    constexpr qsizetype bytesPerLine = 57;
    QByteArray lines;
    for (qsizetype start = 0; start < bytes.size(); start += bytesPerLine)
        lines += bytes.mid(start, bytesPerLine).toBase64() + "\r\n";
    return lines;
}

} // namespace

QByteArray bracketed(const QString& address)
{
    static const QRegularExpression unfit(R"([^!-~]|[<>(),;:"\\])");
    if (address.isEmpty() || address.contains(unfit))
        throw Error(QString("Email地址“%1”不正确。").arg(address.simplified()));
    return '<' + address.toLatin1() + '>';
}

QByteArray mimeBytes(const Message& message)
{
    const QByteArray sender = bracketed(message.fromAddress);
    const QByteArrayList headers = {
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + sender.sliced(1).split('@').last(),
        "From: " + encodedWords(message.fromName) + ' ' + sender,
        "To: " + bracketed(message.toAddress),
        "Subject: " + encodedWords(message.subject),
        "MIME-Version: 1.0",
        "Content-Type: text/html; charset=gb2312",
        "Content-Transfer-Encoding: base64",
    };
    return headers.join("\r\n") + "\r\n\r\n" + base64Lines(toGb2312Markup(message.htmlLines.join("\r\n") + "\r\n"));
}

} // namespace orvane::mail
