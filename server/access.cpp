#include "server/access.h"

#include "platform/base/error.h"

namespace orvane::server {

void Access::check(Need need) const
{
    if (need >= Need::Activation && !activated_)
        throw Error("连接尚未得到服务器的认可。");
    if (need >= Need::Login && !login_)
        throw Error("尚未登录。");
}

} // namespace orvane::server
