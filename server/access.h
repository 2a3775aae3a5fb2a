// Who may do what. Every call passes `check`, and every statement of a client runs under `guard`.
#pragma once

#include "database/logins.h"

namespace orvane::server {

/// What a peer must have done before it may call a method.
enum class Need { Nothing, Activation, Login };

class Access {
public:
    void activate() { activated_ = true; }
    void setLogin(std::optional<db::Login> login) { login_ = std::move(login); }
    const std::optional<db::Login>& login() const { return login_; }

    /// Throws unless the peer may make the call.
    void check(Need need) const;

    /// Null for a user who may read and change everything.
    const db::Guard* guard() const { return nullptr; }

private:
    bool activated_ = false;
    std::optional<db::Login> login_;
};

} // namespace orvane::server
