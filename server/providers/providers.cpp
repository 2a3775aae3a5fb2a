#include "server/providers/providers.h"

#include "platform/dataset/app_server.h"
#include "server/providers/updates.h"
#include "server/user_changes.h"

namespace orvane::server {

Providers::Providers(Session& session, FileStore& files)
    : session_(session)
    , files_(files)
{
}

RowPacket Providers::getRecords(const QString& provider, const Sql& query, int count, QVariant& ownerData,
                                const QVariantList& heldKeys)
{
    const db::Connection::RowCounter counted = [this](const Row& row) { session_.countAnswer(row); };
    switch (providerNamed(provider)) {
    case Provider::pd1: {
        const QVariant asked = ownerData;
        return session_.buildAnswer([&] {
            ownerData = asked;
            return nextPacket(count, ownerData, heldKeys);
        });
    }
    case Provider::pdProcedure:
        if (!procedureRows_)
            throw Error("没有可读取的统计结果。");
        return session_.buildAnswer([&] {
            std::ranges::for_each(procedureRows_->rows, counted);
            return *procedureRows_;
        });
    default:
        return session_.buildAnswer(
            [&] { return session_.database().select(query, count, session_.access().guard(), counted); });
    }
}

DeltaResult Providers::applyUpdates(const QString& providerName, const Delta& delta)
{
    const Provider provider = providerNamed(providerName);
    std::map<QString, HeldFile> held; // by path, so that no file is waited for under a second spelling
    QStringList wholeFiles;
    for (const QString& name : filesNamedBy(provider, delta)) {
        try {
            if (held.contains(files_.GetFullFileName(name)))
                continue;
            if (std::optional<HeldFile> file = files_.holdForRow(name)) {
                wholeFiles.append(name);
                held.emplace(file->path(), std::move(*file));
            }
        } catch (const Error& failure) {
            session_.note(messageOf(failure)); // and the row that names the file is refused
        }
    }
    return applyDelta(session_, provider, delta, wholeFiles);
}

void Providers::execute(const QString& provider, const QList<Sql>& statements)
{
    if (providerNamed(provider) == Provider::pdProcedure)
        throw Error("统计结果不能修改。");
    db::Transaction transaction(session_.database());
    UserChanges changes(session_, mayTouchUsers(statements));
    for (const Sql& statement : statements)
        session_.database().execute(statement, session_.access().guard());
    changes.finish();
    transaction.commit();
}

db::Parameters Providers::runProcedure(const QString& name, const db::Parameters& parameters)
{
    db::ProcedureResult result = db::call(session_.database(), name, parameters, session_.access().guard());
    if (!result.rows.fields.isEmpty())
        procedureRows_ = std::move(result.rows);
    return result.outputs;
}

RowPacket Providers::nextPacket(int count, QVariant& ownerData, const QVariantList& heldKeys)
{
    const QVariantList message = std::exchange(ownerData, {}).toList();
    const Sql query = sqlFromVariant(message.value(0));
    const QVariant lastKey = converted(message.value(1), FieldType::Integer);
    if (lastKey.isNull() || !heldKeys.isEmpty() || !list_.isOpen() || list_.query() != query)
        list_.open(query, heldKeys);
    if (!lastKey.isNull())
        list_.moveBehind(lastKey.toLongLong());
    const RowPacket packet = list_.fetch(count);
    if (list_.isOpen())
        ownerData = QVariantList{qint64(list_.total())};
    return packet;
}

} // namespace orvane::server
