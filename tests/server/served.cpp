#include "tests/server/served.h"

#include "platform/base/ini_file.h"
#include "platform/rpc/frames.h"
#include "platform/rpc/video_class_id.h"

#include <QSettings>

namespace orvane::test {

std::unique_ptr<TSecDComConnection> connectionTo(const QString& address)
{
    auto connection = std::make_unique<TSecDComConnection>();
    connection->ComputerName = address;
    return connection;
}

std::unique_ptr<TSecDComConnection> logIn(const QString& address, const QString& name, const QString& password)
{
    auto connection = connectionTo(address);
    if (connection->AppServer().UserLogin(name, password, "DESK").nResult != client::LoginResult::Accepted)
        throw Error("the login was refused");
    return connection;
}

void setServerSettings(TestServer& server, const QVariantMap& values)
{
    {
        QSettings ini(server.home() + '/' + IniFileName, QSettings::IniFormat);
        for (const auto& [key, value] : values.asKeyValueRange())
            ini.setValue("Server/" + key, value);
    }
    server.restart();
}

namespace {

rpc::Patience briefly()
{
    using namespace std::chrono_literals;
    return {.deadline = QDeadlineTimer(60s)};
}

} // namespace

BareLink::BareLink(quint16 port)
    : stream_(rpc::Socket::connectTo({"127.0.0.1", port}, briefly()))
{
    stream_.shakeHands(briefly());
}

void BareLink::send(const QString& method, const QVariantList& arguments)
{
    stream_.write(rpc::frameOf(rpc::Call{method, arguments}), briefly());
}

QVariantList BareLink::answer()
{
    for (;;) {
        const QByteArray frame = rpc::readFrame(stream_, rpc::largestAnswer, briefly());
        if (frame.isEmpty())
            continue; // a sign of life
        const rpc::Answer answer = rpc::answerIn(frame);
        if (answer.failure)
            throw Error(*answer.failure);
        return answer.outputs;
    }
}

QVariantList BareLink::call(const QString& method, const QVariantList& arguments)
{
    send(method, arguments);
    return answer();
}

QString BareLink::logIn(const QString& name, const QString& password)
{
    call("Activate", {rpc::VideoClass.classId, "", ""});
    const QVariantList outputs = call("UserLogin", {name, password, "DESK"});
    if (outputs.value(0).toInt() != 0)
        throw Error(QString("登录被拒绝：%1").arg(outputs.value(0).toInt()));
    return outputs.value(9).toString();
}

qint64 peakMemoryOf(qint64 processId)
{
    QFile status(QString("/proc/%1/status").arg(processId));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

QString upload(client::IVideoClass& app, const QByteArray& bytes, const QString& extension)
{
    constexpr qsizetype chunk = 32000;
    const QString name = "200501\\" + app.GetFileName("Image") + extension;
    for (qsizetype position = 0; position == 0 || position < bytes.size(); position += chunk)
        app.SaveToFile(name, bytes.mid(position, chunk));
    return name;
}

Edits::Edits(IAppServer& server, QString provider, const Sql& query)
    : server_(server)
    , provider_(std::move(provider))
{
    QVariant ownerData;
    const RowPacket packet = server.getRecords("pdCmd", query, IAppServer::allRows, ownerData);
    rows_ = packet.rows;
    delta_ = {QUuid::createUuid(), query, packet.fields, {}};
}

Edits& Edits::insert(const QVariantMap& values)
{
    delta_.changes.append({UpdateKind::Insert, {}, with(Row(delta_.fields.size()), values)});
    return *this;
}

Edits& Edits::modify(int row, const QVariantMap& values)
{
    delta_.changes.append({UpdateKind::Modify, rows_.at(row), with(rows_.at(row), values)});
    return *this;
}

Edits& Edits::remove(int row)
{
    delta_.changes.append({UpdateKind::Delete, rows_.at(row), {}});
    return *this;
}

Row Edits::with(Row row, const QVariantMap& values) const
{
    for (const auto& [field, value] : values.asKeyValueRange())
        row[fieldIndex(delta_.fields, field)] = value;
    return row;
}

RowPacket Served::read(const Sql& query, const QString& provider)
{
    QVariant ownerData;
    return connection->getRecords(provider, query, IAppServer::allRows, ownerData);
}

} // namespace orvane::test
