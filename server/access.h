// Who may do what. Every call passes `check`, and every statement of a client runs under `guard`.
#pragma once

#include "server/rights.h"

namespace orvane::server {

/// What a peer must have done before it may call a method.
enum class Need { Nothing, Activation, Login };

class Access {
public:
    void activate() { activated_ = true; }
    /// Reads the user's rights anew. The connection must outlive the login. The rights hand `keepFiles` the stored
    /// names of the rows that the user deletes.
    void setLogin(std::optional<db::Login> login, db::Connection& connection, Rights::FileKeeper keepFiles = {});
    void logOut();
    /// Reads the rights again, with the user's level as it now is, so that a change that an administrator made holds
    /// from the next call on.
    void renewRights(db::Connection& connection, int userLevel);
    const std::optional<db::Login>& login() const { return login_; }

    /// Throws unless the peer may call the method with these arguments.
    void check(Need need, const QString& method, const db::Parameters& arguments) const;

    /// Null before the login.
    const Rights* rights() const { return rights_ ? &*rights_ : nullptr; }
    const db::Guard* guard() const { return rights(); }

private:
    bool activated_ = false;
    std::optional<db::Login> login_;
    std::optional<Rights> rights_;
    Rights::FileKeeper keepFiles_;
};

} // namespace orvane::server
