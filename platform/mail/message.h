// An HTML mail to one recipient, and the bytes in which it travels.
#pragma once

#include <QStringList>

namespace orvane::mail {

struct Message {
    QString fromAddress;
    QString fromName;
    QString toAddress;
    QString subject;
    QStringList htmlLines; ///< markup: the caller escapes the text in it
};

/// The address in angle brackets. Throws when it holds what could end a command or a header, or add a recipient.
QByteArray bracketed(const QString& address);

/// The headers and the body, as MIME in the character set "gb2312". All is ASCII, and no line begins with a point.
QByteArray mimeBytes(const Message& message);

} // namespace orvane::mail
