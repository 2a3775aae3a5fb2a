// The list of photo records: fetched in packets, with several rows selectable.
#pragma once

#include "client/core/lists/archive_list.h"

namespace orvane::client {

class RecordList : public ArchiveList {
public:
    explicit RecordList(const MainCommands& commands);

    /// Fetches the rows that are not held yet, behind a progress window. Gives false when the user cancels that, and
    /// throws when a packet fails.
    [[nodiscard]] bool GetAllRec() { return fetchRest("记录获取中..."); }

    void ItemSeleAllClick();

    /// Deletes the current record, with all its rows and stored files. It asks nothing.
    void deleteRec() { deleteRecords({rows().bookmark()}); }
    /// The same for any rows; those that the list does not hold are skipped. A failure is shown and ends the work.
    void deleteRecords(const QList<RowId>& records);

    /// With the `DocID`, for each record that is gone.
    Event<qint64> recordDeleted;
    /// After a deletion that took records out of photo groups.
    Event<> groupsRecounted;

private:
    void saveBeforeLoading() override;
    bool open(const Sql& query) override;
    void locate(const QVariant& key) override;

    /// Also stops, with true, at a packet after which `enough` holds.
    bool fetchRest(const QString& caption, const std::function<bool()>& enough = {});
    void ItemSeleRevClick();
    void BtnDeleteClick();
    /// Gives whether the record was in a group.
    bool deleteRecord(RowId row);
};

} // namespace orvane::client
