#include "server/video_class.h"

#include "server/methods.h"

namespace orvane::server {

TVideoClass::TVideoClass(Service& service, const rpc::Peer& peer)
    : session(service, peer)
{
}

QVariantList TVideoClass::invoke(const QString& name, const QVariantList& arguments)
{
    try {
        const Method& method = findMethod(name);
        session.access().check(method.need);
        const std::optional<db::Login>& login = session.access().login();
        return method.work(*this, method.bind(arguments, login ? login->staffId : 0));
    } catch (const std::exception& failure) {
        session.note(QString("%1 失败：%2").arg(name.left(40), messageOf(failure)));
        throw;
    }
}

} // namespace orvane::server
