#include "platform/dataset/wire.h"

#include "platform/base/error.h"

namespace orvane {
namespace {

void expect(bool holds)
{
    if (!holds)
        throw Error("收到的数据格式不正确。");
}

QVariantList listIn(const QVariant& value)
{
    expect(value.typeId() == QMetaType::QVariantList);
    return value.toList();
}

QVariantList listIn(const QVariant& value, qsizetype length)
{
    QVariantList list = listIn(value);
    expect(list.size() == length);
    return list;
}

template<typename Enum>
Enum enumIn(const QVariant& value, Enum last)
{
    const qint64 number = value.toLongLong();
    expect(number >= 0 && number <= qint64(last));
    return Enum(number);
}

template<typename Element, typename Convert>
auto mapped(const QList<Element>& elements, Convert convert)
{
    QList<decltype(convert(elements.first()))> results;
    results.reserve(elements.size());
    for (const Element& element : elements)
        results.append(convert(element));
    return results;
}

QVariant fromField(const FieldDef& field)
{
    return QVariantList{field.name, int(field.type), field.size};
}

FieldDef fieldIn(const QVariant& value)
{
    const QVariantList parts = listIn(value, 3);
    return {parts[0].toString(), enumIn(parts[1], FieldType::DateTime), parts[2].toInt()};
}

QVariant fromChange(const RowChange& change)
{
    return QVariantList{int(change.kind), QVariant(change.oldValues), QVariant(change.newValues)};
}

RowChange changeIn(const QVariant& value, qsizetype fieldCount)
{
    const QVariantList parts = listIn(value, 3);
    const UpdateKind kind = enumIn(parts[0], UpdateKind::Delete);
    return {kind, kind == UpdateKind::Insert ? Row() : listIn(parts[1], fieldCount),
            kind == UpdateKind::Delete ? Row() : listIn(parts[2], fieldCount)};
}

QVariant fromStored(const StoredValue& stored)
{
    return QVariantList{stored.change, stored.field, stored.value};
}

StoredValue storedIn(const QVariant& value)
{
    const QVariantList parts = listIn(value, 3);
    return {parts[0].toInt(), parts[1].toString(), parts[2]};
}

} // namespace

QVariant toVariant(const RowPacket& packet)
{
    return QVariantList{QVariant(mapped(packet.fields, fromField)),
                        QVariant(mapped(packet.rows, [](const Row& row) { return QVariant(row); }))};
}

RowPacket rowPacketFromVariant(const QVariant& value)
{
    const QVariantList parts = listIn(value, 2);
    const Fields fields = mapped(listIn(parts[0]), fieldIn);
    return {fields, mapped(listIn(parts[1]), [&](const QVariant& row) { return listIn(row, fields.size()); })};
}

QVariant toVariant(const QList<Sql>& statements)
{
    return mapped(statements, [](const Sql& statement) { return toVariant(statement); });
}

QList<Sql> statementsFromVariant(const QVariant& value)
{
    return mapped(listIn(value), sqlFromVariant);
}

QVariant toVariant(const Delta& delta)
{
    return QVariantList{delta.id.toString(), toVariant(delta.query), QVariant(mapped(delta.fields, fromField)),
                        QVariant(mapped(delta.changes, fromChange))};
}

Delta deltaFromVariant(const QVariant& value)
{
    const QVariantList parts = listIn(value, 4);
    const Fields fields = mapped(listIn(parts[2]), fieldIn);
    const QVariantList changes = listIn(parts[3]);
    expect(changes.isEmpty() || !fields.isEmpty());
    return {QUuid::fromString(parts[0].toString()), sqlFromVariant(parts[1]), fields,
            mapped(changes, [&](const QVariant& change) { return changeIn(change, fields.size()); })};
}

QVariant toVariant(const DeltaResult& result)
{
    const QVariant refused =
        result.refused ? QVariantList{result.refused->change, result.refused->message} : QVariant();
    return QVariantList{refused, QVariant(mapped(result.stored, fromStored))};
}

DeltaResult deltaResultFromVariant(const QVariant& value)
{
    const QVariantList parts = listIn(value, 2);
    DeltaResult result{.stored = mapped(listIn(parts[1]), storedIn)};
    if (!parts[0].isNull()) {
        const QVariantList refused = listIn(parts[0], 2);
        result.refused = RowError{refused[0].toInt(), refused[1].toString()};
    }
    return result;
}

} // namespace orvane
