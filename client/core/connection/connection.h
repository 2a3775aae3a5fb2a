// The client's one way to the application server.
#pragma once

#include "client/core/connection/video_class.h"
#include "platform/dataset/app_server.h"
#include "platform/rpc/link_error.h"

#include <memory>

namespace orvane::rpc {
class Client;
}

namespace orvane::client {

/// Calls block, and one thread at a time makes them. A call whose link breaks or falls silent for a few seconds
/// throws an `rpc::LinkError` and is never repeated from here; the next call connects again and resumes the login.
/// While the main thread waits long for an answer, its windows are still painted but take no input.
class TSecDComConnection : public IAppServer {
public:
    QString ComputerName; ///< "host" or "host:port"; empty for this computer
    QString ServerGUID;   ///< preset to the class of `VideoClass`
    QString ServerName;   ///< preset to "Kelvaro.VideoClass"
    QString User;         ///< a connection account of the server; used only together with a password
    QString Password;

    TSecDComConnection();
    ~TSecDComConnection() override;

    /// Connects unless connected. Throws with the reason when the server cannot be reached or refuses the account.
    /// A call opens the connection by itself.
    void open();
    /// Ends the login, if there is one, and lets go of the server. Never throws.
    void close();
    /// True from `open` to `close`, also while a broken link waits for the next call.
    bool Connected() const { return connected_; }

    /// A further connection, not yet open, with the same settings and the same login: to be handed to another thread.
    std::unique_ptr<TSecDComConnection> companion() const;

    IVideoClass& AppServer() { return appServer_; }

    /// Calls a method by its name, in any case, and gives its outputs in order.
    QVariantList call(const QString& method, const QVariantList& arguments);

    /// For "pd1", `ownerData` goes out as [toVariant(query), key of the last row fetched or Null] and comes back as
    /// [total], or as Null after a packet that is shorter than asked, which is the last. `query` is not used there.
    RowPacket getRecords(const QString& provider, const Sql& query, int count, QVariant& ownerData) override;
    DeltaResult applyUpdates(const QString& provider, const Delta& delta) override;
    void execute(const QString& provider, const QList<Sql>& statements) override;

private:
    void ActivateWithCredentials();

    std::shared_ptr<rpc::Client> link_;
    IVideoClass appServer_;
    bool connected_ = false;
    QString ticket_; ///< proves the login to the server when connecting again
    bool isCompanion_ = false;
    QVariantList pagedKeys_;   ///< of the rows fetched of the paged list
    bool serverPages_ = false; ///< whether the present link is the one that fetched them
};

} // namespace orvane::client
