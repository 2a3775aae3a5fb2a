// The pending edits of a client dataset: they are the difference between each edited row and what the server holds.

#include "platform/dataset/client_dataset.h"

namespace orvane {

std::optional<RowChange> ClientDataSet::changeOf(RowId row) const
{
    const std::optional<Row>& stored = stored_.at(row);
    const int position = positionOf(row);
    if (position < 0)
        return stored ? std::optional(RowChange{UpdateKind::Delete, *stored, {}}) : std::nullopt;
    if (stored == valuesAt(position) || isBlankNewRow(row))
        return std::nullopt;
    return RowChange{stored ? UpdateKind::Modify : UpdateKind::Insert, stored.value_or(Row()), valuesAt(position)};
}

int ClientDataSet::changeCount() const
{
    return int(
        std::ranges::count_if(stored_, [this](const auto& edited) { return changeOf(edited.first).has_value(); }));
}

bool ClientDataSet::isUnsent(RowId row) const
{
    const auto stored = stored_.find(row);
    return stored != stored_.end() && !stored->second;
}

ClientDataSet::Outgoing ClientDataSet::pendingChanges() const
{
    Outgoing outgoing{{QUuid::createUuid(), query_, fields_, {}}, {}};
    // In this order a name that one row gives up is free for the next to take.
    for (const UpdateKind kind : {UpdateKind::Delete, UpdateKind::Modify, UpdateKind::Insert}) {
        for (const auto& [row, stored] : stored_) {
            if (const std::optional<RowChange> change = changeOf(row); change && change->kind == kind) {
                outgoing.delta.changes.append(*change);
                outgoing.rows.append(row);
            }
        }
    }
    return outgoing;
}

void ClientDataSet::applyUpdates()
{
    sendChanges([this](const Outgoing& outgoing) {
        inDoubt_ = outgoing;
        const DeltaResult result = server().applyUpdates(provider_, outgoing.delta);
        inDoubt_.reset();
        return result;
    });
}

void ClientDataSet::applyUpdates(const std::function<DeltaResult(const Delta&)>& send)
{
    sendChanges([&send](const Outgoing& outgoing) { return send(outgoing.delta); });
}

void ClientDataSet::sendChanges(const std::function<DeltaResult(const Outgoing&)>& send)
{
    post();
    if (isBlankNewRow(bookmark()))
        forget(bookmark());
    settleDoubt();
    if (!hasChanges()) {
        stored_.clear();
        return;
    }

    beforeApply.raise();
    const Outgoing outgoing = pendingChanges();
    const DeltaResult result = send(outgoing);
    if (result.refused) {
        const RowChange change = outgoing.delta.changes.value(result.refused->change);
        throw RowRefused(result.refused->message,
                         Record(fields_, change.values(), outgoing.rows.value(result.refused->change)));
    }
    accept(outgoing, result.stored);
}

/// A delta whose answer was lost may have been committed. Sent again unchanged it is applied once either way, and
/// only then is it known what the later edits start from.
void ClientDataSet::settleDoubt()
{
    if (!inDoubt_)
        return;
    const Outgoing sent = *inDoubt_;
    const DeltaResult result = server().applyUpdates(provider_, sent.delta);
    inDoubt_.reset();
    if (!result.refused)
        accept(sent, result.stored);
}

void ClientDataSet::accept(const Outgoing& sent, const QList<StoredValue>& storedValues)
{
    for (qsizetype index = 0; index < sent.rows.size(); ++index) {
        const RowChange& change = sent.delta.changes[index];
        stored_[sent.rows[index]] = change.kind == UpdateKind::Delete ? std::nullopt : std::optional(change.newValues);
        if (change.kind == UpdateKind::Insert && mayHaveMore_)
            insertedKeys_.insert(change.newValues.first().toString());
    }
    for (const StoredValue& stored : storedValues) {
        if (hasField(stored.field))
            setStored(sent.rows.value(stored.change), stored.field, stored.value);
    }

    QList<AppliedChange> applied;
    for (qsizetype index = 0; index < sent.rows.size(); ++index) {
        const RowId row = sent.rows[index];
        const RowChange& change = sent.delta.changes[index];
        applied.append({change.kind, Record(fields_, change.oldValues, row),
                        Record(fields_, stored_.at(row).value_or(Row()), row)});
        if (!changeOf(row))
            stored_.erase(row);
    }
    afterApply.raise(applied);
}

void ClientDataSet::cancelUpdates()
{
    QList<RowId> edited;
    for (const auto& [row, stored] : stored_)
        edited.append(row);
    restore(edited);
}

void ClientDataSet::cancelUpdates(RowId row)
{
    if (stored_.contains(row))
        restore({row});
}

void ClientDataSet::restore(const QList<RowId>& rows)
{
    const RowId current = bookmark();
    inDoubt_.reset();
    if (rows.contains(current))
        beforeEdit_.reset();

    for (const RowId row : rows) {
        const std::optional<Row> stored = std::move(stored_.extract(row).mapped());
        const int place = placeOf(row);
        if (!stored) {
            drop(row);
        } else if (positionOf(row) >= 0) {
            rows_[place].values = *stored;
            emit rowChanged(place);
        } else {
            rows_.insert(rows_.begin() + place, {row, *stored});
            if (place <= position_ || position_ < 0)
                ++position_;
            emit rowsInserted(place, place);
        }
    }
    if (bookmark() != current)
        arrive();
    else
        emit currentChanged(); // editors drop the text that they still hold
    afterCancel.raise(rows);
}

void ClientDataSet::mergeChangeLog()
{
    beforeEdit_.reset();
    stored_.clear();
    inDoubt_.reset();
}

} // namespace orvane
