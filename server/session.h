// One link's peer, from its activation through its login to its end, with its database connection.
#pragma once

#include "database/procedures.h"
#include "platform/rpc/server.h"
#include "server/access.h"
#include "server/service.h"

namespace orvane::server {

class Session {
public:
    Session(Service& service, rpc::Peer peer);
    /// Closes the usage row of a login that is still open. The login itself may yet be resumed.
    ~Session();
    Q_DISABLE_COPY_MOVE(Session)

    void activate(const QString& classId, const QString& account, const QString& password);

    /// Gives the outputs of the procedure, whose `Token` lets a later link resume or join the login.
    db::Parameters UserLogin(const db::Parameters& parameters);
    /// Takes the login over from the link that had it.
    void resumeLogin(const QString& token);
    /// Shares the login, and leaves its usage row to the link that has it.
    void joinLogin(const QString& token);
    void UserLogOut();

    rpc::Servant::Standing standing() const;
    const Access& access() const { return access_; }
    /// Reads the user's level and rights again, and ends the login of a user who was deleted or no longer works here.
    /// Only when the rights change number has moved since they were last read.
    void renewRights();
    Service& service() { return service_; }

    /// Opened on demand, each time trying again.
    db::Connection& database();

    /// Whether the user may read, append to or delete a stored file that no row names: a file that this login
    /// uploaded, or one of a row that it deleted. Level 0 may use any.
    bool mayUseUnnamedFile(const QString& storedName) const;
    /// Lets this login use these files while no row names them.
    void keepFiles(const QStringList& storedNames);

    /// Logs the text with the peer's address and user.
    void note(const QString& text) const;

private:
    void connectDatabase();
    void actAs(const QString& token);
    void own(const QString& token);
    void endOwnLogin();
    void slowRefusal(const QString& text);

    Service& service_;
    const rpc::Peer peer_;
    Access access_;
    std::shared_ptr<const db::Archive> archive_;
    std::optional<db::Connection> connection_;
    QString ownToken_;                   ///< empty unless this link has a login of its own
    QString token_;                      ///< of the login, own or shared
    std::optional<qint64> rightsNumber_; ///< when the rights were last read
    int refusals_ = 0;
    bool dismissed_ = false;
};

} // namespace orvane::server
