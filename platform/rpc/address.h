// Where a server listens, as users write it.
#pragma once

#include <QString>

namespace orvane::rpc {

struct Address {
    QString host;
    quint16 port = 0;

    /// "host:port", with an IPv6 host in brackets.
    QString text() const;
    bool isThisComputer() const;
};

/// Reads "host", "host:port", "[IPv6]:port" or a bare IPv6 address. No host means this computer. Throws when the port
/// is not one.
Address parseAddress(const QString& text, quint16 defaultPort);

} // namespace orvane::rpc
