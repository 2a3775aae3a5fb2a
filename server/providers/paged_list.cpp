#include "server/providers/paged_list.h"

#include <QSet>

namespace orvane::server {

PagedList::PagedList(Session& session)
    : session_(session)
{
}

void PagedList::open(const Sql& query, const QVariantList& heldKeys)
{
    query_ = {};
    list_ = session_.database().keysOf(query, session_.access().guard());
    if (!heldKeys.isEmpty()) {
        QList<qint64> keys;
        for (const QVariant& key : heldKeys)
            keys.append(key.toLongLong());
        const QSet<qint64> held(keys.cbegin(), keys.cend());
        list_.keys.removeIf([&](qint64 key) { return held.contains(key); });
        list_.keys = keys + list_.keys;
    }
    query_ = query;
    next_ = 0;
}

void PagedList::moveBehind(qint64 key)
{
    if (next_ > 0 && list_.keys.at(next_ - 1) == key)
        return;
    const qsizetype place = list_.keys.indexOf(key);
    if (place < 0)
        throw Error("记录列表已经改变，请刷新。");
    next_ = place + 1;
}

RowPacket PagedList::fetch(int count)
{
    constexpr qsizetype mostAtOnce = 10'000;
    const qsizetype wanted = count < 0 ? total() + 1 : count;
    RowPacket packet{list_.fields, {}};
    while (packet.rows.size() < wanted && next_ < total()) {
        const QList<qint64> keys = list_.keys.mid(next_, std::min(wanted - packet.rows.size(), mostAtOnce));
        const QList<Row> rows =
            session_.database()
                .rowsOf(query_, keys, session_.access().guard(), [this](const Row& row) { session_.countAnswer(row); })
                .rows;
        for (const Row& row : rows)
            list_.keys[next_++] = row.first().toLongLong();
        list_.keys.remove(next_, keys.size() - rows.size());
        packet.rows += rows;
    }
    if (packet.rows.size() < wanted) {
        query_ = {};
        list_ = {};
    }
    return packet;
}

} // namespace orvane::server
