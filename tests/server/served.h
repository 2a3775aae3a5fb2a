// A real server with a client that has logged in to it.
#pragma once

#include "client/core/connection/connection.h"
#include "platform/rpc/tls.h"
#include "tests/support/test_relay.h"
#include "tests/support/test_server.h"

namespace orvane::test {

using client::TSecDComConnection;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

inline auto Fails(const char* reason)
{
    return testing::ThrowsMessage<Error>(testing::HasSubstr(reason));
}

std::unique_ptr<TSecDComConnection> connectionTo(const QString& address);
std::unique_ptr<TSecDComConnection> logIn(const QString& address, const QString& name = "admin",
                                          const QString& password = adminPassword);

/// Sets keys of the server's own section of its settings, and starts the server again.
void setServerSettings(TestServer& server, const QVariantMap& values);

/// A link of a client of its own, which speaks the server's calls directly and reads an answer only when it likes.
class BareLink {
public:
    explicit BareLink(quint16 port);

    void send(const QString& method, const QVariantList& arguments = {});
    /// The outputs of the next answer; throws its failure.
    QVariantList answer();
    QVariantList call(const QString& method, const QVariantList& arguments = {});
    /// Activates and logs in; gives the login's token.
    QString logIn(const QString& name, const QString& password);

private:
    rpc::TlsStream stream_;
};

/// The most memory that the process has held so far, in bytes.
qint64 peakMemoryOf(qint64 processId);

/// Sends the bytes in chunks, and gives their stored name.
QString upload(client::IVideoClass& app, const QByteArray& bytes, const QString& extension = ".jpg");

/// The edits of a query's rows, as a dataset would collect them.
class Edits {
public:
    Edits(IAppServer& server, QString provider, const Sql& query);

    Edits& insert(const QVariantMap& values);
    Edits& modify(int row, const QVariantMap& values);
    Edits& remove(int row);

    const Delta& delta() const { return delta_; }
    DeltaResult apply() { return server_.applyUpdates(provider_, delta_); }
    /// The message of the refusal; empty when the edits were applied.
    QString refusal() { return apply().refused.value_or(RowError()).message; }

private:
    Row with(Row row, const QVariantMap& values) const;

    IAppServer& server_;
    const QString provider_;
    QList<Row> rows_;
    Delta delta_;
};

/// The client's link runs through a relay.
class Served : public testing::TestWithParam<db::Engine> {
protected:
    RowPacket read(const Sql& query, const QString& provider = "pdCmd");

    TestServer server{GetParam()};
    TestRelay relay{server.port()};
    const std::unique_ptr<TSecDComConnection> connection = logIn(relay.address());
    client::IVideoClass& app = connection->AppServer();
};

} // namespace orvane::test
