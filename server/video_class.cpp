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
        QVariantList outputs = method.work(*this, parameters);
        session.settleFiles(true); // every transaction of the call has committed
        return outputs;
    } catch (const std::exception& failure) {
        session.settleFiles(false);
        session.note(QString("%1 失败：%2").arg(name.left(40), messageOf(failure)));
        throw;
    }
}

void TVideoClass::answered()
{
    session.answered();
}

} // namespace orvane::server
