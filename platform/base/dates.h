// Dates as they are shown and typed: "yyyy.mm.dd".
#pragma once

#include <QDateTime>

#include <optional>

namespace orvane {

/// "2005.03.07"; empty for an invalid date.
QString dateText(QDate date);

/// "2005.03.07 14:05:09", or the date alone at midnight; empty for an invalid value.
QString dateTimeText(const QDateTime& moment);

/// Reads year, month and day, parted by ".", "-" or "/". A year of one or two digits lies in the hundred years
/// that begin seventy years before `today`.
std::optional<QDate> parseDate(const QString& text, QDate today = QDate::currentDate());

/// Reads a date as `parseDate` does, which a time of day may follow.
std::optional<QDateTime> parseDateTime(const QString& text);

} // namespace orvane
