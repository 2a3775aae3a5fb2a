#include "server/providers/updates.h"

#include "database/receipts.h"
#include "database/stored_files.h"
#include "platform/dataset/wire.h"
#include "platform/rpc/values.h"
#include "server/files/file_store.h"
#include "server/providers/own_statements.h"
#include "server/user_changes.h"

namespace orvane::server {
namespace {

/// Empty unless the change gives its row another stored file.
QString fileNamedBy(const Route* route, const Fields& fields, const RowChange& change)
{
    const int column = route && route->fileColumn ? findField(fields, QString(route->fileColumn)) : -1;
    return writtenColumns(change).contains(column) ? change.newValues[column].toString() : QString();
}

/// The columns of a delta are looked up by name, so no name may stand for two of them or for the save mode.
void checkNames(const Fields& fields)
{
    QSet<QString> names{"savemode"};
    for (const FieldDef& field : fields) {
        if (names.contains(field.name.toCaseFolded()))
            throw Error(QString("字段名“%1”重复。").arg(field.name));
        names.insert(field.name.toCaseFolded());
    }
}

/// Within the transaction that is to apply the delta.
std::optional<DeltaResult> claim(db::Connection& database, const Delta& delta)
{
    const std::optional<QByteArray> answer =
        delta.id.isNull() ? std::nullopt : db::claimReceipt(database, delta.id.toString());
    if (!answer)
        return std::nullopt;
    return answer->isEmpty() ? DeltaResult() : deltaResultFromVariant(rpc::decode(*answer));
}

void keepForRepetition(db::Connection& database, const Delta& delta, const DeltaResult& result)
{
    if (delta.id.isNull() || result.stored.isEmpty())
        return;
    QByteArray answer;
    rpc::encode(toVariant(result), answer);
    db::keepAnswer(database, delta.id.toString(), answer);
}

/// Writes the changes of one delta, one after the other.
class RowWriter {
public:
    RowWriter(Session& session, Provider provider, const Delta& delta)
        : session_(session)
        , database_(session.database())
        , guard_(session.access().guard())
        , rights_(session.access().rights())
        , delta_(delta)
        , route_(findRoute(provider, delta.fields))
    {
        if (route_)
            checkNames(delta.fields);
    }

    /// Gives the columns that were stored otherwise than they were sent.
    db::Parameters write(const RowChange& change, const QStringList& wholeFiles)
    {
        const QVariant key = (change.kind == UpdateKind::Insert ? change.newValues : change.oldValues).value(0);
        if (const QString file = fileNamedBy(route_, delta_.fields, change); !file.isEmpty()) {
            if (!db::isWellFormedStoredName(file))
                throw Error(QString("文件名“%1”两端不能有空白，也不能有控制字符。").arg(file.left(200)));
            if (!wholeFiles.contains(file))
                throw missingFile(file);
            if (db::isFileNamed(database_, file, {route_->table, key}))
                throw fileOfAnotherRow(file);
            if (!session_.mayUseUnnamedFile(file, Session::FileUse::Name) && !db::isFileNamed(database_, file))
                throw Error(QString("没有权限：文件“%1”是其他用户上传的。").arg(file));
        }
        const bool namesFiles = route_ && route_->fileColumn && change.kind != UpdateKind::Insert;
        const QString before = namesFiles ? storedFile(key) : QString();
        db::Parameters stored;
        if (!route_)
            writeUnrouted(change);
        else if (route_->carriesOut(change.kind) && change.kind == UpdateKind::Delete)
            deleteRouted(key);
        else if (route_->carriesOut(change.kind))
            stored = DoUpdate(change, key);
        // The file that the row no longer names is the login's once the change has committed: the client deletes it.
        if (namesFiles && !before.isEmpty()) {
            const std::optional<QString> after = storedFileIfAny(key);
            if (!after)
                session_.freeFiles({before}, UnnamedFile::Deleted);
            else if (db::storedNameKey(*after) != db::storedNameKey(before))
                session_.freeFiles({before}, UnnamedFile::ChangedAway);
        }
        return stored;
    }

private:
    db::Parameters DoUpdate(const RowChange& change, const QVariant& key)
    {
        const bool inserts = change.kind == UpdateKind::Insert;
        db::Parameters parameters{{"SaveMode", inserts ? db::InsertRow : db::ModifyRow}};
        for (const int column : writtenColumns(change))
            parameters.set(delta_.fields[column].name, change.newValues[column]);
        parameters.set(route_->firstColumn, key);
        if (rights_)
            rights_->checkSave(route_->table, change.kind, parameters, key);
        db::Parameters stored = db::call(database_, QString(route_->table) + "Save", parameters, guard_).outputs;
        // A record that its author could no longer see would be lost to them.
        if (rights_ && QString(route_->table) == "Doc")
            rights_->checkRecord(key);
        return stored;
    }

    /// None when the row is gone.
    std::optional<QString> storedFileIfAny(const QVariant& key)
    {
        const Sql stored(QString("select %1 from %2 where ID=?").arg(route_->fileColumn, route_->table),
                         converted(key, FieldType::Integer));
        const QList<Row> rows = database_.select(stored, 1).rows;
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first().first().toString());
    }

    QString storedFile(const QVariant& key) { return storedFileIfAny(key).value_or(QString()); }

    /// The database takes along what belongs to the row, such as a record's download rows.
    void deleteRouted(const QVariant& key)
    {
        if (rights_)
            rights_->checkSave(route_->table, UpdateKind::Delete, {}, key);
        database_.execute(
            Sql(QString("delete from %1 where ID=?").arg(route_->table), converted(key, FieldType::Integer)), guard_);
    }

    void writeUnrouted(const RowChange& change)
    {
        if (!origin_)
            origin_ = database_.originOf(delta_.query);
        const Sql statement = statementFor(*origin_, change);
        if (!statement.isEmpty() && database_.execute(statement, guard_) == 0)
            throw Error("该记录已被其他用户修改或删除。");
    }

    Session& session_;
    db::Connection& database_;
    const db::Guard* guard_;
    const Rights* rights_;
    const Delta& delta_;
    const Route* route_;
    std::optional<db::Origin> origin_;
};

} // namespace

QStringList filesNamedBy(Provider provider, const Delta& delta)
{
    const Route* route = findRoute(provider, delta.fields);
    QStringList names;
    for (const RowChange& change : delta.changes)
        names.append(fileNamedBy(route, delta.fields, change));
    names.removeAll(QString());
    names.removeDuplicates();
    names.sort();
    return names;
}

std::optional<DeltaResult> resultOfEarlier(Session& session, const Delta& delta)
{
    const db::Transaction onlyToLook(session.database());
    return claim(session.database(), delta);
}

DeltaResult applyDelta(Session& session, Provider provider, const Delta& delta, const QStringList& wholeFiles,
                       const std::function<void()>& lastStep)
{
    int current = 0;
    try {
        if (provider == Provider::pdProcedure)
            throw Error("统计结果不能修改。");
        db::Transaction transaction(session.database());
        if (const std::optional<DeltaResult> earlier = claim(session.database(), delta))
            return *earlier;

        RowWriter writer(session, provider, delta);
        const Route* route = findRoute(provider, delta.fields);
        UserChanges changes(session, route ? isOfUsers(route->table) : mayTouchUsers({delta.query}));
        DeltaResult result;
        for (int index = 0; index < delta.changes.size(); ++index) {
            current = index;
            for (const auto& [field, value] : writer.write(delta.changes[index], wholeFiles)) {
                if (findField(delta.fields, field) >= 0)
                    result.stored.append({index, field, value});
            }
        }
        changes.finish();
        keepForRepetition(session.database(), delta, result);
        if (lastStep)
            lastStep();
        transaction.commit();
        session.settleFiles(true);
        return result;
    } catch (const Error& failure) {
        session.settleFiles(false);
        session.note("保存失败：" + messageOf(failure));
        // A commit may have happened although the engine's answer was lost. Only the receipt knows.
        return resultOfEarlier(session, delta).value_or(DeltaResult{.refused = RowError{current, messageOf(failure)}});
    }
}

} // namespace orvane::server
