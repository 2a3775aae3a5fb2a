#include "server/access.h"

#include "platform/base/error.h"

namespace orvane::server {

void Access::setLogin(std::optional<db::Login> login, db::Connection& connection, Rights::FileKeeper keepFiles)
{
    rights_.reset();
    login_ = std::move(login);
    keepFiles_ = std::move(keepFiles);
    if (login_)
        rights_.emplace(connection, *login_, keepFiles_);
}

void Access::renewRights(db::Connection& connection, int userLevel)
{
    if (!login_)
        return;
    login_->userLevel = userLevel;
    rights_.emplace(connection, *login_, keepFiles_);
}

void Access::logOut()
{
    rights_.reset();
    login_.reset();
}

void Access::check(Need need, const QString& method, const db::Parameters& arguments) const
{
    if (need >= Need::Activation && !activated_)
        throw Error("连接尚未得到服务器的认可。");
    if (need >= Need::Login && !login_)
        throw Error("尚未登录。");
    if (need < Need::Login)
        return;
    rights_->checkMethod(method);
    // The record or the stored file that a method works on must be one that the user sees.
    if (arguments.contains(u"DocID"))
        rights_->checkRecord(arguments.value(u"DocID"));
    if (arguments.contains(u"FileName"))
        rights_->checkFile(arguments.text(u"FileName"));
}

} // namespace orvane::server
