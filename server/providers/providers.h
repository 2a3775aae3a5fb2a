// The five providers of one connection, through which its client reads rows and sends its edits back.
#pragma once

#include "server/files/file_store.h"
#include "server/providers/paged_list.h"
#include "server/providers/routes.h"

namespace orvane::server {

class Providers {
public:
    Providers(Session& session, FileStore& files);

    /// "pd1" takes its query and the last key from `ownerData`, and answers with the total while the list is open.
    RowPacket getRecords(const QString& provider, const Sql& query, int count, QVariant& ownerData,
                         const QVariantList& heldKeys);
    DeltaResult applyUpdates(const QString& provider, const Delta& delta);
    void execute(const QString& provider, const QList<Sql>& statements);

    /// Gives the procedure's outputs. Its rows, if it has a result set, are from then on those of "pdProcedure".
    db::Parameters runProcedure(const QString& name, const db::Parameters& parameters);

private:
    RowPacket nextPacket(int count, QVariant& ownerData, const QVariantList& heldKeys);

    Session& session_;
    FileStore& files_;
    PagedList list_{session_};
    std::optional<RowPacket> procedureRows_;
};

} // namespace orvane::server
