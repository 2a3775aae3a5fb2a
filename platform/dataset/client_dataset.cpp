// Opening, reading, moving and editing. Sending the edits is in client_dataset_updates.cpp.

#include "platform/dataset/client_dataset.h"

#include "platform/base/text.h"

namespace orvane {
namespace {

/// Long lists repeat their class, status and names from row to row; equal texts then take their memory once.
void shareTexts(Row& row, const Row& previous)
{
    for (qsizetype field = 0; field < row.size(); ++field) {
        if (row.at(field).typeId() == QMetaType::QString && row.at(field) == previous[field])
            row[field] = previous[field];
    }
}

} // namespace

ClientDataSet::ClientDataSet(const QString& name, IAppServer* server, QString provider)
    : server_(server)
    , provider_(std::move(provider))
{
    setObjectName(name);
}

void ClientDataSet::open(const Sql& query)
{
    Sql wanted = query; // it may be our own
    close();
    query_ = std::move(wanted);
    start(fetch());
}

void ClientDataSet::open(RowPacket rows)
{
    close();
    start(std::move(rows));
}

void ClientDataSet::start(RowPacket rows)
{
    fields_ = std::move(rows.fields);
    hold(std::move(rows.rows));
    emit reset();
    arrive();
}

void ClientDataSet::close()
{
    const bool wasOpen = isOpen();
    fields_.clear();
    rows_ = {};
    position_ = -1;
    mayHaveMore_ = false;
    fetchedCount_ = 0;
    lastFetchedKey_.clear();
    insertedKeys_.clear();
    beforeEdit_.reset();
    stored_.clear();
    inDoubt_.reset();
    if (wasOpen) {
        emit reset();
        emit currentChanged();
    }
}

void ClientDataSet::execute(const QList<Sql>& statements)
{
    server().execute(provider_, statements);
}

IAppServer& ClientDataSet::server() const
{
    if (!server_)
        throw Error("数据没有连接到服务器。");
    return *server_;
}

RowPacket ClientDataSet::fetch()
{
    QVariant ownerData;
    beforeGetRecords.raise(ownerData);
    RowPacket packet = server().getRecords(provider_, query_, packetRecords_, ownerData);
    afterGetRecords.raise(ownerData);
    mayHaveMore_ = packetRecords_ != IAppServer::allRows && packet.rows.size() >= packetRecords_;
    return packet;
}

void ClientDataSet::hold(QList<Row> rows)
{
    for (Row& row : rows) {
        ++fetchedCount_;
        lastFetchedKey_ = row.first();
        if (!insertedKeys_.isEmpty() && insertedKeys_.contains(lastFetchedKey_.toString()))
            continue;
        if (!isEmpty())
            shareTexts(row, rows_.back().values);
        rows_.push_back({++lastId_, std::move(row)});
    }
    if (position_ < 0 && !isEmpty())
        position_ = 0;
}

int ClientDataSet::getNextPacket()
{
    if (!mayHaveMore_)
        return 0;
    const int held = count();
    RowPacket packet = fetch();
    const int came = int(packet.rows.size());
    hold(std::move(packet.rows));
    if (count() > held) {
        emit rowsInserted(held, count() - 1);
        if (held == 0)
            arrive();
    }
    return came;
}

void ClientDataSet::askForMore()
{
    if (mayHaveMore_)
        moreWanted.raise();
}

int ClientDataSet::placeOf(RowId row) const
{
    return int(std::ranges::lower_bound(rows_, row, {}, &HeldRow::id) - rows_.begin());
}

int ClientDataSet::positionOf(RowId row) const
{
    const int place = placeOf(row);
    return place < count() && rows_[place].id == row ? place : -1;
}

Record ClientDataSet::record(RowId row) const
{
    const int position = positionOf(row);
    return position < 0 ? Record(fields_, {}) : Record(fields_, rows_[position].values, row);
}

QList<Record> ClientDataSet::records() const
{
    QList<Record> all;
    all.reserve(count());
    for (const HeldRow& row : rows_)
        all.append(Record(fields_, row.values, row.id));
    return all;
}

QList<RowId> ClientDataSet::rowIds() const
{
    QList<RowId> all;
    all.reserve(count());
    for (const HeldRow& row : rows_)
        all.append(row.id);
    return all;
}

RowId ClientDataSet::find(const QString& field, const QVariant& value) const
{
    if (isEmpty())
        return noRow;
    const int index = fieldIndex(fields_, field);
    const QVariant wanted = converted(value, fields_[index].type);
    const auto found = std::ranges::find_if(rows_, [&](const HeldRow& row) { return row.values[index] == wanted; });
    return found == rows_.end() ? noRow : found->id;
}

QVariant ClientDataSet::oldValue(const QString& field) const
{
    const auto stored = stored_.find(bookmark());
    return stored == stored_.end() ? value(field) : Record(fields_, stored->second.value_or(Row())).value(field);
}

bool ClientDataSet::moveTo(int position)
{
    return position >= 0 && position < count() && goTo(rowIdAt(position));
}

bool ClientDataSet::goTo(RowId row)
{
    if (positionOf(row) < 0)
        return false;
    if (row == bookmark())
        return true;
    leaveRow();
    const int position = positionOf(row); // a handler may have removed it
    if (position >= 0)
        position_ = position;
    arrive();
    return position >= 0;
}

bool ClientDataSet::next()
{
    if (position_ == count() - 1)
        askForMore();
    return moveTo(position_ + 1);
}

bool ClientDataSet::last()
{
    const int held = count();
    askForMore();
    return moveTo(std::min(held, count() - 1));
}

void ClientDataSet::leaveRow()
{
    post();
    if (quietWalks_ == 0 && !isEmpty())
        beforeScroll.raise();
    beforeEdit_.reset();
    if (isBlankNewRow(bookmark()))
        drop(bookmark());
}

void ClientDataSet::arrive()
{
    if (quietWalks_ > 0)
        return;
    emit currentChanged();
    afterScroll.raise();
}

bool ClientDataSet::isBlankNewRow(RowId row) const
{
    const auto isEmptyValue = [](const QVariant& value) { return displayText(value).isEmpty(); };
    return isUnsent(row) && std::ranges::all_of(record(row).values(), isEmptyValue);
}

void ClientDataSet::set(const QString& field, const QVariant& value)
{
    if (isEmpty())
        throw Error("无当前记录。");
    const int index = fieldIndex(fields_, field);
    const QVariant fitted = converted(value, fields_[index].type);
    if (valuesAt(position_)[index] == fitted)
        return;
    if (!beforeEdit_)
        beforeEdit_ = valuesAt(position_);
    write(position_, index, fitted);
    fieldChanged.raise(QString(fields_[index].name));
}

void ClientDataSet::set(RowId row, const QString& field, const QVariant& value)
{
    const int position = positionOf(row);
    if (position < 0)
        throw Error("记录已不在列表中。");
    const int index = fieldIndex(fields_, field);
    const QVariant fitted = converted(value, fields_[index].type);
    if (position == position_ && beforeEdit_)
        (*beforeEdit_)[index] = fitted;
    write(position, index, fitted);
}

void ClientDataSet::setStored(RowId row, const QString& field, const QVariant& value)
{
    if (positionOf(row) < 0)
        return;
    set(row, field, value);
    if (std::optional<Row>& stored = stored_.at(row))
        (*stored)[fieldIndex(fields_, field)] = record(row).value(field);
}

void ClientDataSet::write(int position, int field, const QVariant& value)
{
    HeldRow& row = rows_[position];
    stored_.try_emplace(row.id, row.values);
    row.values[field] = value;
    emit rowChanged(position);
}

void ClientDataSet::append()
{
    if (!isOpen())
        throw Error("数据表没有打开。");
    leaveRow();
    const RowId left = bookmark();
    const RowId added = ++lastId_;
    rows_.push_back({added, Row(fields_.size())});
    stored_.emplace(added, std::nullopt);
    position_ = count() - 1;
    emit rowsInserted(position_, position_);
    try {
        if (quietWalks_ == 0)
            emit currentChanged();
        const auto silent = fieldChanged.mute();
        newRecord.raise();
    } catch (...) {
        drop(added);
        position_ = std::max(positionOf(left), std::min(position_, 0));
        emit currentChanged();
        throw;
    }
    beforeEdit_.reset();
    arrive();
}

void ClientDataSet::remove(RowId row)
{
    const int position = positionOf(row);
    if (position < 0)
        return;
    const bool wasCurrent = position == position_;
    stored_.try_emplace(row, valuesAt(position));
    erase(position);
    if (wasCurrent)
        arrive();
}

void ClientDataSet::forget(RowId row)
{
    const bool wasCurrent = row != noRow && row == bookmark();
    drop(row);
    if (wasCurrent)
        arrive();
}

void ClientDataSet::drop(RowId row)
{
    stored_.erase(row);
    if (const int position = positionOf(row); position >= 0)
        erase(position);
}

void ClientDataSet::erase(int position)
{
    if (position == position_)
        beforeEdit_.reset();
    rows_.erase(rows_.begin() + position);
    if (position < position_ || position_ == count())
        --position_;
    emit rowRemoved(position);
}

void ClientDataSet::post()
{
    // A change handler that an editor sets off may post in its turn, and editors show no row but the user's.
    if (!isEmpty() && !flushing_ && quietWalks_ == 0) {
        const QScopedValueRollback flushing(flushing_, true);
        flushEditors.raise();
    }
    beforeEdit_.reset();
}

void ClientDataSet::cancel()
{
    if (beforeEdit_) {
        rows_[position_].values = *std::exchange(beforeEdit_, std::nullopt);
        emit rowChanged(position_);
    }
    if (isBlankNewRow(bookmark()))
        forget(bookmark());
}

void ClientDataSet::onFieldChanged(const QString& field, const QObject* owner, std::function<void()> handler)
{
    fieldChanged.connect(owner, [field, handler = std::move(handler)](const QString& changed) {
        if (sameName(changed, field))
            handler();
    });
}

QuietWalk::QuietWalk(ClientDataSet& rows)
    : rows_(rows)
{
    rows_.post();
    start_ = rows_.bookmark();
    ++rows_.quietWalks_;
}

QuietWalk::~QuietWalk()
{
    rows_.beforeEdit_.reset();
    if (const int position = rows_.positionOf(start_); position >= 0)
        rows_.position_ = position;
    if (--rows_.quietWalks_ == 0)
        emit rows_.currentChanged();
}

} // namespace orvane
