// The server programs of this computer that a client may start when it finds none running. They are listed in a file
// of the settings folder, each under the identifier of its class.
#pragma once

#include <QMap>
#include <QString>

namespace orvane::rpc {

/// The switch by which a server learns that a client started it, and that it is to end with its last link.
inline const QString embeddingSwitch = "-Embedding";

struct ServerClass {
    QString classId;
    QString programId;
};

/// Lists the running program as the server of the class, with further values of its own.
void registerClass(const ServerClass& serverClass, const QMap<QString, QString>& values);
void unregisterClass(const ServerClass& serverClass);

/// Starts the program that is registered for the class, to listen on the port. False when there is none to start.
bool startRegisteredServer(const QString& classId, quint16 port);

} // namespace orvane::rpc
