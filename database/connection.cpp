#include "database/connection.h"

#include "database/dialect/parser.h"
#include "database/dialect/resolver.h"
#include "database/dialect/tokens.h"
#include "database/dialect/writer.h"
#include "database/keys.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>

#include <algorithm>

namespace orvane::db {
namespace {

Statement parseSelect(const Sql& sql)
{
    Statement statement = parseStatement(sql);
    if (statement.verb != Verb::Select)
        refuseStatement("此处只能使用select");
    return statement;
}

/// A select whose first column is the integer key of its rows.
Statement resolveList(Statement parsed, const Guard* guard)
{
    Statement statement = resolve(std::move(parsed), guard);
    const Query& query = statement.query;
    const Expression& first = query.items.front().term;
    if (!query.isPlain() || !first.column || first.type != FieldType::Integer
        || query.from.relation->key != QStringList{first.name})
        refuseStatement("列表的第一个字段应是记录的编号");
    return statement;
}

Fields fieldsOf(const Query& query)
{
    Fields fields;
    for (const ResultItem& item : query.items)
        fields.append({item.name, item.term.type, item.term.column ? item.term.column->field.size : 0});
    return fields;
}

QVariant typed(const QVariant& stored, FieldType type)
{
    if (stored.isNull())
        return {};
    switch (type) {
    case FieldType::Text: return stored.typeId() == QMetaType::QString ? stored : stored.toString();
    case FieldType::Integer: return stored.typeId() == QMetaType::LongLong ? stored : stored.toLongLong();
    case FieldType::Decimal: return stored.toDouble();
    case FieldType::Boolean: return stored.toBool();
    case FieldType::Date: return QDate::fromString(stored.toString().left(10), Qt::ISODate);
    case FieldType::DateTime: return QDateTime::fromString(stored.toString(), Qt::ISODate);
    }
    return {};
}

/// A password that was sealed under another key is lost. It reads as empty, so that it can be typed in again.
QString unsealed(const QString& stored, const SecretBox& secrets)
{
    try {
        return stored.isEmpty() ? stored : secrets.unseal(stored);
    } catch (const Error& failure) {
        qWarning().noquote() << "邮箱口令无法读取：" + messageOf(failure);
        return "";
    }
}

RowPacket fetch(Driver& driver, const Statement& statement, const SecretBox& secrets,
                const Connection::RowCounter& counter = {})
{
    RowPacket packet{.fields = fieldsOf(statement.query)};
    QList<bool> sealed;
    for (const ResultItem& item : statement.query.items)
        sealed.append(item.term.column && item.term.column->secrecy == Secrecy::Sealed);
    driver.run(writeStatement(statement, driver.spelling()), [&](const Row& stored) {
        Row& row = packet.rows.emplaceBack();
        row.reserve(stored.size());
        for (qsizetype index = 0; index < stored.size(); ++index) {
            row.append(sealed[index] ? unsealed(stored[index].toString(), secrets)
                                     : typed(stored[index], packet.fields[index].type));
        }
        if (counter)
            counter(row);
    });
    return packet;
}

void protectSecrets(Statement& statement, const SecretBox& secrets)
{
    for (Assignment& assignment : statement.assignments) {
        const Secrecy secrecy = assignment.column->secrecy;
        if (secrecy == Secrecy::None || assignment.value.toString().isEmpty())
            continue;
        const QString secret = assignment.value.toString();
        assignment.value = secrecy == Secrecy::Hashed ? hashPassword(secret) : secrets.seal(secret);
    }
}

void supplyKey(Driver& driver, Statement& statement)
{
    const Relation& table = *statement.query.from.relation;
    if (statement.verb != Verb::Insert || !table.drawsKeys)
        return;
    const Column* key = table.find(u"ID");
    if (std::ranges::find(statement.assignments, key, &Assignment::column) == statement.assignments.end())
        statement.assignments.push_back({key->stored, drawKey(driver, table.name), key});
}

} // namespace

Connection::Connection(const Archive& archive)
    : archive_(archive)
    , driver_(archive.openDriver())
{
}

Connection::~Connection() = default;

void Connection::actAs(qint64 staffId)
{
    actingUser_ = staffId;
    driver_->setActingUser(staffId);
}

RowPacket Connection::select(const Sql& query, int count, const Guard* guard, const RowCounter& counter)
{
    Statement statement = resolve(parseSelect(query), guard);
    if (std::optional<qint64>& top = statement.query.top; count >= 0)
        top = std::min<qint64>(top.value_or(count), count);
    return fetch(*driver_, statement, archive_.secrets(), counter);
}

QVariant Connection::value(const Sql& query)
{
    return select(query, 1).rows.value(0).value(0);
}

qint64 Connection::execute(const Sql& sql, const Guard* guard)
{
    Statement statement = resolve(parseStatement(sql), guard);
    if (statement.verb == Verb::Select)
        refuseStatement("此处不能使用select");
    protectSecrets(statement, archive_.secrets());

    Transaction transaction(*this);
    supplyKey(*driver_, statement);
    const qint64 changed = driver_->run(writeStatement(statement, driver_->spelling()));
    transaction.commit();
    return changed;
}

KeyList Connection::keysOf(const Sql& query, const Guard* guard)
{
    Statement statement = resolveList(parseSelect(query), guard);
    KeyList list{.fields = fieldsOf(statement.query)};
    statement.query.items.resize(1);
    list.keys = driver_->keys(writeStatement(statement, driver_->spelling()));
    return list;
}

RowPacket Connection::rowsOf(const Sql& query, const QList<qint64>& keys, const Guard* guard, const RowCounter& counter)
{
    Statement statement = parseSelect(query);
    statement.query.where.reset();
    statement.query.order.clear();
    statement.query.top.reset();
    statement = resolveList(std::move(statement), guard);

    Query& list = statement.query;
    const Expression wanted{.operation = Operation::Value, .value = QVariantList(keys.begin(), keys.end())};
    narrow(list, {.operation = Operation::InList, .operands = {list.items.front().term, wanted}});
    RowPacket packet = fetch(*driver_, statement, archive_.secrets(), counter);

    QHash<qint64, qsizetype> places;
    places.reserve(keys.size());
    for (qsizetype place = keys.size() - 1; place >= 0; --place)
        places.insert(keys[place], place); // a key given twice keeps its first place
    std::ranges::sort(packet.rows, std::less(), [&](const Row& row) { return places.value(row.first().toLongLong()); });
    return packet;
}

Origin Connection::originOf(const Sql& sql) const
{
    const Query query = resolve(parseSelect(sql)).query;
    const Relation& relation = *query.from.relation;
    Origin origin{.table = relation.table};
    QList<int> comparable;
    QStringList missingKeys = relation.key;
    for (int field = 0; field < std::ssize(query.items); ++field) {
        const Column* column = query.items[field].term.column;
        origin.columns.append(column ? column->stored : QString());
        if (column && missingKeys.removeOne(column->field.name))
            origin.key.append(field);
        if (column && !column->stored.isEmpty() && column->secrecy == Secrecy::None)
            comparable.append(field);
        if (column && column->secrecy != Secrecy::None)
            origin.secrets.append(field);
    }
    // The values of a view's row might also be those of a row that the view does not show.
    if (!missingKeys.isEmpty())
        origin.key = relation.isView() ? QList<int>() : comparable;
    if (!query.isPlain() || origin.key.isEmpty())
        throw Error("该查询的结果不能修改。");
    return origin;
}

Transaction::Transaction(Connection& connection)
    : Transaction(connection.driver())
{
}

Transaction::Transaction(Driver& driver)
    : driver_(driver)
{
    driver_.begin();
}

Transaction::~Transaction()
{
    if (!committed_)
        driver_.rollBack();
}

void Transaction::commit()
{
    driver_.commit();
    committed_ = true;
}

} // namespace orvane::db
