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
        if (method.need == Need::Login)
            session.renewRights();
        const std::optional<db::Login>& login = session.access().login();
        const db::Parameters parameters = method.bind(arguments, login ? login->staffId : 0);
        session.access().check(method.need, method.name, parameters);
        return method.work(*this, parameters);
    } catch (const std::exception& failure) {
        session.note(QString("%1 失败：%2").arg(name.left(40), messageOf(failure)));
        throw;
    }
}

} // namespace orvane::server
