// The lists of what records are bound into: volumes and photo groups. A record names each by its number.
#pragma once

#include "client/core/lists/archive_list.h"

namespace orvane::client {

class DocumentTree;
class RecordList;

class BindingList : public ArchiveList {
public:
    /// Asks, refuses while a record has its number, and deletes the current volume or group.
    void BtnDeleteClick();

protected:
    struct Binding {
        QString numberField;
        QString question; ///< with %1 for the number
        QString inUse;
    };

    BindingList(const ListKind& kind, ClientDataSet& rows, const MainCommands& commands, RecordList& records,
                Binding binding);

    /// The record list shows the records of the current row, and none without one.
    void showRecords();
    /// The stored files that go with the row of that key.
    virtual QStringList storedFilesOf(qint64) const { return {}; }

private:
    RecordList& records_;
    const Binding binding_;
};

/// The record list follows its current row.
class VolumeList : public BindingList {
public:
    VolumeList(const MainCommands& commands, RecordList& records);

    void OpenDocmCont() { showRecords(); }
};

/// The record list follows a click on a row.
class GroupList : public BindingList {
public:
    GroupList(const MainCommands& commands, RecordList& records, DocumentTree& tree);

    void OpenGrpCont() { showRecords(); }
    /// Also rebuilds the years in the tree.
    void BtnRefreshClick() override;

    /// After the record list has followed.
    Event<> groupClicked;

private:
    QStringList storedFilesOf(qint64 key) const override;
    void DBGridGrpCellClick();

    DocumentTree& tree_;
};

} // namespace orvane::client
