// Rows, deltas and their results as plain values, to be the arguments and outputs of calls. What reads them back
// throws when a value has another shape.
#pragma once

#include "platform/dataset/app_server.h"

namespace orvane {

QVariant toVariant(const RowPacket& packet);
RowPacket rowPacketFromVariant(const QVariant& value);

QVariant toVariant(const QList<Sql>& statements);
QList<Sql> statementsFromVariant(const QVariant& value);

QVariant toVariant(const Delta& delta);
Delta deltaFromVariant(const QVariant& value);

QVariant toVariant(const DeltaResult& result);
DeltaResult deltaResultFromVariant(const QVariant& value);

} // namespace orvane
