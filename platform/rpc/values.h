// Values as they travel, in CBOR: Null, Boolean, integer, decimal, text, bytes, date, date with time, and lists.
#pragma once

#include <QVariant>

#include <limits>

namespace orvane::rpc {

/// Appends the value to the bytes. Throws for a value of any other type.
void encode(const QVariant& value, QByteArray& bytes);

/// Throws unless the bytes are exactly one value, made of at most `mostValues`. Integers come back as qint64. A date
/// with a time is the reading of a wall clock: it is the same in every time zone.
QVariant decode(const QByteArray& bytes, qsizetype mostValues = std::numeric_limits<qsizetype>::max());

} // namespace orvane::rpc
