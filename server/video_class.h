// The server object that a connection activates.
#pragma once

#include "server/providers/providers.h"

namespace orvane::server {

/// It composes what the methods work with; they themselves are the table in methods.cpp.
class TVideoClass : public rpc::Servant {
public:
    TVideoClass(Service& service, const rpc::Peer& peer);

    QVariantList invoke(const QString& name, const QVariantList& arguments) override;
    Standing standing() const override { return session.standing(); }
    void answered() override;

    Session session;
    FileStore files{session};
    Providers providers{session, files};
};

} // namespace orvane::server
