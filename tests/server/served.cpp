#include "tests/server/served.h"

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
