#include "client/core/connection/connection.h"

#include "platform/base/text.h"
#include "platform/dataset/wire.h"
#include "platform/rpc/client.h"
#include "platform/rpc/video_class_id.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QThread>

namespace orvane::client {
namespace {

using namespace std::chrono_literals;

constexpr auto longestServerStart = 10s;
constexpr qsizetype ticketOutput = 9; // of `UserLogin`, after the nine that its caller reads

void keepPainting()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
}

/// When nobody listens on this computer, the registered server is started and waited for.
std::shared_ptr<rpc::Client> linkTo(rpc::Address server, const QString& classId)
{
    std::optional<QDeadlineTimer> starting;
    for (;;) {
        try {
            return std::make_shared<rpc::Client>(server, keepPainting);
        } catch (const rpc::NobodyListens&) {
            if (server.host != "localhost" && sameName(server.host, QSysInfo::machineHostName())) {
                server.host = "localhost"; // the server may listen on loopback only
                continue;
            }
            if (!starting && server.isThisComputer() && rpc::startRegisteredServer(classId, server.port))
                starting.emplace(longestServerStart);
            if (!starting || starting->hasExpired())
                throw;
        }
        QThread::msleep(rpc::Patience::pause.count());
        keepPainting();
    }
}

} // namespace

TSecDComConnection::TSecDComConnection()
    : ServerGUID(rpc::VideoClass.classId)
    , ServerName(rpc::VideoClass.programId)
    , appServer_(std::bind_front(&TSecDComConnection::call, this))
{
}

TSecDComConnection::~TSecDComConnection()
{
    close();
}

void TSecDComConnection::open()
{
    if (!link_ || !link_->isOpen())
        ActivateWithCredentials();
}

void TSecDComConnection::close()
{
    try {
        if (!ticket_.isEmpty() && !isCompanion_ && link_ && link_->isOpen())
            appServer_.UserLogOut(0);
    } catch (const Error& failure) {
        qWarning() << failure.what(); // the server closes the usage row with the link all the same
    }
    link_.reset();
    ticket_.clear();
    pagedKeys_.clear();
    connected_ = false;
}

std::unique_ptr<TSecDComConnection> TSecDComConnection::companion() const
{
    auto other = std::make_unique<TSecDComConnection>();
    other->ComputerName = ComputerName;
    other->ServerGUID = ServerGUID;
    other->ServerName = ServerName;
    other->User = User;
    other->Password = Password;
    other->ticket_ = ticket_;
    other->isCompanion_ = true;
    return other;
}

QVariantList TSecDComConnection::call(const QString& method, const QVariantList& arguments)
{
    open();
    const std::shared_ptr<rpc::Client> link = link_; // a call made during the wait may replace the link
    const QVariantList outputs = link->call(method, arguments);
    if (sameName(method, u"UserLogin") && !outputs.value(ticketOutput).toString().isEmpty()) {
        ticket_ = outputs[ticketOutput].toString();
        isCompanion_ = false;
    } else if (sameName(method, u"UserLogOut")) {
        ticket_.clear();
        link_.reset();
    }
    return outputs;
}

RowPacket TSecDComConnection::getRecords(const QString& provider, const Sql& query, int count, QVariant& ownerData)
{
    open();
    const bool paged = sameName(provider, u"pd1");
    const bool goesOn = paged && !ownerData.toList().value(1).toString().isEmpty();
    // The list that the server holds goes with its link. It is made anew, behind the rows that are already here.
    const QVariantList held = goesOn && !serverPages_ ? pagedKeys_ : QVariantList();
    const QVariantList outputs = call("AS_GetRecords", {provider, toVariant(query), count, ownerData, QVariant(held)});
    RowPacket packet = rowPacketFromVariant(outputs.value(0));
    ownerData = outputs.value(1);
    if (paged) {
        if (!goesOn)
            pagedKeys_.clear();
        for (const Row& row : std::as_const(packet.rows))
            pagedKeys_.append(row.value(0));
        serverPages_ = true;
    }
    return packet;
}

DeltaResult TSecDComConnection::applyUpdates(const QString& provider, const Delta& delta)
{
    return deltaResultFromVariant(call("AS_ApplyUpdates", {provider, toVariant(delta)}).value(0));
}

void TSecDComConnection::execute(const QString& provider, const QList<Sql>& statements)
{
    call("AS_Execute", {provider, toVariant(statements)});
}

void TSecDComConnection::ActivateWithCredentials()
{
    link_.reset();
    const rpc::Address server = rpc::parseAddress(ComputerName, rpc::defaultPort);
    std::shared_ptr<rpc::Client> link;
    try {
        link = linkTo(server, ServerGUID);
    } catch (const rpc::LinkError& failure) {
        throw rpc::LinkError(QString("无法连接服务器 %1：%2").arg(server.text(), messageOf(failure)));
    }
    const bool hasAccount = !ComputerName.isEmpty() && !User.isEmpty() && !Password.isEmpty();
    link->call("Activate", {ServerGUID, hasAccount ? User : QString(), hasAccount ? Password : QString()});
    if (!ticket_.isEmpty())
        link->call(isCompanion_ ? "JoinLogin" : "ResumeLogin", {ticket_});
    link_ = link;
    connected_ = true;
    serverPages_ = false;
}

} // namespace orvane::client
