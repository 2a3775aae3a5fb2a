// The record list in packets. Its query runs once, for the keys; each packet then fetches only its own rows.
#pragma once

#include "server/session.h"

namespace orvane::server {

/// Rows keep the place that they had when the list was opened, whatever happens to them or around them. One that is
/// deleted before its turn is left out, and one that is added later does not appear.
class PagedList {
public:
    explicit PagedList(Session& session);

    /// `heldKeys` are the rows that the client fetched over an earlier link. They come first, as they did there.
    void open(const Sql& query, const QVariantList& heldKeys = {});
    bool isOpen() const { return !query_.isEmpty(); }
    const Sql& query() const { return query_; }

    /// Throws when the list has no such row.
    void moveBehind(qint64 key);

    /// The next rows; a negative count means all. A packet that is shorter than asked closes the list.
    RowPacket fetch(int count);

    qsizetype total() const { return list_.keys.size(); }

private:
    Session& session_;
    Sql query_;
    db::KeyList list_;
    qsizetype next_ = 0;
};

} // namespace orvane::server
