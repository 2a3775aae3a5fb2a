// What a client dataset needs of the server: named providers that give rows and take changes.
#pragma once

#include "platform/dataset/delta.h"

namespace orvane {

/// Every call throws an `Error` when it fails.
class IAppServer {
public:
    static constexpr int allRows = -1;

    virtual ~IAppServer() = default;

    /// At most `count` rows of the query. `ownerData` carries a provider's own message there, and its answer back.
    virtual RowPacket getRecords(const QString& provider, const Sql& query, int count, QVariant& ownerData) = 0;

    virtual DeltaResult applyUpdates(const QString& provider, const Delta& delta) = 0;

    /// Runs statements that give no rows, all in one transaction.
    virtual void execute(const QString& provider, const QList<Sql>& statements) = 0;
};

/// A statement as one value, for use inside `ownerData`.
inline QVariant toVariant(const Sql& sql)
{
    return QVariantList{sql.text(), QVariant(sql.values())};
}

inline Sql sqlFromVariant(const QVariant& value)
{
    const QVariantList parts = value.toList();
    return Sql::withValues(parts.value(0).toString(), parts.value(1).toList());
}

} // namespace orvane
