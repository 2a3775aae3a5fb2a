// The client's copy of a query's rows: a cursor over them, their edits, and the sending of those to the server.
#pragma once

#include "platform/base/error.h"
#include "platform/base/event.h"
#include "platform/dataset/app_server.h"
#include "platform/dataset/record.h"

#include <QObject>
#include <QSet>

#include <map>

namespace orvane {

/// The server refused one row, and so applied none.
class RowRefused : public Error {
public:
    RowRefused(const QString& reason, Record refusedRow)
        : Error(reason)
        , row(std::move(refusedRow))
    {
    }

    Record row;
};

/// A change that the server has stored.
struct AppliedChange {
    UpdateKind kind;
    Record before; ///< no row for an insertion
    Record after;  ///< no row for a deletion
};

/// Setting a field begins an edit of the current row; `post`, a move or `applyUpdates` ends it. Posted edits stay
/// pending until they are applied or cancelled. Opening and closing drop them.
///
/// Rules connect to the `Event` members and may throw, which stops what was going on. Views connect to the signals,
/// which only say what to repaint.
class ClientDataSet : public QObject {
    Q_OBJECT

public:
    /// `name` becomes the object name. A dataset without a server only shows the rows that it is given.
    explicit ClientDataSet(const QString& name = {}, IAppServer* server = nullptr, QString provider = {});

    // Opening

    /// Fetches the rows, or their first packet, and stands on the first. Stays closed when it throws.
    void open(const Sql& query);
    void open(RowPacket rows);
    void close();
    bool isOpen() const { return !fields_.isEmpty(); }
    const Sql& query() const { return query_; }

    /// Has the provider run statements that give no rows, in one transaction. The rows held are not touched.
    void execute(const QList<Sql>& statements);

    // Packets

    void setPacketRecords(int rows) { packetRecords_ = rows; }
    int packetRecords() const { return packetRecords_; }
    /// Adds the next packet behind the rows held, and gives the number of rows that came. The cursor stays.
    int getNextPacket();
    /// Whether the last packet was a full one.
    bool mayHaveMore() const { return mayHaveMore_; }
    /// What a view calls when the user reaches the end of the rows held: raises `moreWanted` if there may be more.
    void askForMore();
    /// How many rows have come from the server, and the first column of the last of them.
    int fetchedCount() const { return fetchedCount_; }
    const QVariant& lastFetchedKey() const { return lastFetchedKey_; }

    // Rows, without moving

    const Fields& fields() const { return fields_; }
    bool hasField(const QString& field) const { return findField(fields_, field) >= 0; }
    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    RowId rowIdAt(int position) const { return rows_.at(position).id; }
    const Row& valuesAt(int position) const { return rows_.at(position).values; }
    /// -1 when the row is not held.
    int positionOf(RowId row) const;
    Record record(RowId row) const;
    QList<Record> records() const;
    QList<RowId> rowIds() const;
    /// The first row whose field has the value, or `noRow`.
    RowId find(const QString& field, const QVariant& value) const;

    // The current row

    /// Counted from 0; -1 without rows.
    int position() const { return position_; }
    RowId bookmark() const { return isEmpty() ? noRow : rowIdAt(position_); }
    Record current() const { return record(bookmark()); }
    QVariant value(const QString& field) const { return current().value(field); }
    bool isNull(const QString& field) const { return current().isNull(field); }
    QString text(const QString& field) const { return current().text(field); }
    qint64 integer(const QString& field) const { return current().integer(field); }
    bool flag(const QString& field) const { return current().flag(field); }
    QDate date(const QString& field) const { return current().date(field); }
    /// The field as the server holds it; Null in a row that was not sent yet.
    QVariant oldValue(const QString& field) const;

    // Moving: posts, then raises `beforeScroll` and `afterScroll` when another row becomes current.

    /// Each gives whether the row exists and is now the current one.
    bool moveTo(int position);
    bool goTo(RowId row);
    bool locate(const QString& field, const QVariant& value) { return goTo(find(field, value)); }
    bool first() { return moveTo(0); }
    bool prior() { return moveTo(position_ - 1); }
    /// These two ask for more at the end of the rows held, and then stand on the first row that came.
    bool next();
    bool last();
    bool atFirst() const { return position_ <= 0; }
    bool atLast() const { return position_ == count() - 1 && !mayHaveMore_; }

    // Editing

    /// Converts the value to the field's type and raises `fieldChanged` if it is a new one. Throws when it does not
    /// fit or there is no row.
    void set(const QString& field, const QVariant& value);
    /// Changes any row as a posted edit, without a move and without `fieldChanged`.
    void set(RowId row, const QString& field, const QVariant& value);
    /// Takes over a value that the server holds already: nothing is left to send for that field.
    void setStored(RowId row, const QString& field, const QVariant& value);
    /// Adds a row at the end and moves there: `beforeScroll`, `newRecord`, `afterScroll`. When a `newRecord` handler
    /// throws, the row is taken back. A new row that is left without any value is dropped at the next move or save.
    void append();
    /// Deletes the row as a pending edit. When it was current, the row after it takes its place: `afterScroll`.
    void remove() { remove(bookmark()); }
    void remove(RowId row);
    /// Drops a row that the server holds no longer, with its pending edits.
    void forget(RowId row);
    bool isEditing() const { return beforeEdit_.has_value(); }
    void post();
    /// Takes back the edit since the last `post`.
    void cancel();

    // Pending edits

    /// Also counts an edit that is not posted yet, but not text that an editor still holds: `post` first.
    bool hasChanges() const { return changeCount() > 0; }
    int changeCount() const;
    /// Whether the row was appended and the server does not hold it yet.
    bool isUnsent(RowId row) const;
    /// Posts and sends all pending edits as one transaction. When it throws, they stay pending.
    void applyUpdates();
    /// As `applyUpdates`, through a call of the caller's choice, for edits that commit together with something else.
    void applyUpdates(const std::function<DeltaResult(const Delta&)>& send);
    /// Puts all rows, or one, back to what the server holds.
    void cancelUpdates();
    void cancelUpdates(RowId row);
    /// Regards the pending edits as stored, after the caller wrote them with statements of its own.
    void mergeChangeLog();

    /// Runs the handler for `fieldChanged` of one field.
    void onFieldChanged(const QString& field, const QObject* owner, std::function<void()> handler);

    Event<> flushEditors; ///< before a post: editors hand over the text that they still hold
    Event<> beforeScroll; ///< throw `Abort` to stay
    Event<> afterScroll;  ///< another row is current, or none: also after opening and deleting
    Event<> newRecord;    ///< fills the appended row; `fieldChanged` is silent meanwhile
    Event<const QString&> fieldChanged;
    Event<> beforeApply;
    Event<const QList<AppliedChange>&> afterApply;
    Event<const QList<RowId>&> afterCancel; ///< the rows whose pending edits were taken back
    Event<QVariant&> beforeGetRecords;      ///< fills the message to the provider
    Event<const QVariant&> afterGetRecords;
    Event<> moreWanted;

signals:
    /// Opened or closed: the fields and all rows are others, and earlier bookmarks name nothing.
    void reset();
    void rowsInserted(int first, int last);
    void rowRemoved(int position);
    void rowChanged(int position);
    /// Another row is current, or none. Comes before `afterScroll`, and also while that is muted.
    void currentChanged();

private:
    friend class QuietWalk;

    struct HeldRow {
        RowId id;
        Row values;
    };
    struct Outgoing {
        Delta delta;
        QList<RowId> rows;
    };

    IAppServer& server() const;
    RowPacket fetch();
    void start(RowPacket rows);
    void hold(QList<Row> rows);
    int placeOf(RowId row) const;
    void leaveRow();
    void arrive();
    bool isBlankNewRow(RowId row) const;
    void write(int position, int field, const QVariant& value);
    void drop(RowId row);
    void erase(int position);

    std::optional<RowChange> changeOf(RowId row) const;
    Outgoing pendingChanges() const;
    void sendChanges(const std::function<DeltaResult(const Outgoing&)>& send);
    void settleDoubt();
    void accept(const Outgoing& sent, const QList<StoredValue>& storedValues);
    void restore(const QList<RowId>& rows);

    IAppServer* server_;
    QString provider_;
    Sql query_;
    Fields fields_;
    std::vector<HeldRow> rows_; ///< ordered by id
    int position_ = -1;
    RowId lastId_ = noRow;
    int quietWalks_ = 0;
    bool flushing_ = false;

    int packetRecords_ = IAppServer::allRows;
    bool mayHaveMore_ = false;
    int fetchedCount_ = 0;
    QVariant lastFetchedKey_;
    QSet<QString> insertedKeys_; ///< rows added here, which a later packet must not bring again

    std::optional<Row> beforeEdit_;
    std::map<RowId, std::optional<Row>> stored_; ///< for each edited row, what the server holds of it
    std::optional<Outgoing> inDoubt_;            ///< sent, but the answer never came
};

/// For a walk over the rows: holds the scroll events and the views' cursor, and returns to the current row.
class QuietWalk {
public:
    explicit QuietWalk(ClientDataSet& rows);
    ~QuietWalk();
    Q_DISABLE_COPY_MOVE(QuietWalk)

private:
    ClientDataSet& rows_;
    RowId start_ = noRow;
};

} // namespace orvane
