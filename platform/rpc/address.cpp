#include "platform/rpc/address.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace orvane::rpc {

QString Address::text() const
{
    return QString(host.contains(':') ? "[%1]:%2" : "%1:%2").arg(host, QString::number(port));
}

bool Address::isThisComputer() const
{
    return host.startsWith("127.") || host == "::1" || sameName(host, u"localhost")
           || sameName(host, QSysInfo::machineHostName());
}

Address parseAddress(const QString& text, quint16 defaultPort)
{
    static const QRegularExpression hostAndPort(R"(^(?|\[(.*)\]|([^:]*))(?::([^:]*))?$)");
    const QRegularExpressionMatch parts = hostAndPort.match(text.trimmed());
    Address address{parts.hasMatch() ? parts.captured(1) : text.trimmed(), defaultPort};
    if (parts.hasCaptured(2)) {
        address.port = parts.captured(2).toUShort();
        if (address.port == 0)
            throw Error(QString("地址“%1”中的端口号无效。").arg(text));
    }
    if (address.host.isEmpty())
        address.host = "localhost";
    return address;
}

} // namespace orvane::rpc
