// Numbers and code tables: the next volume, group, serial and query number, and values typed into a code combo.
// Whatever asks the server throws when that fails, so that no number is given on a guess.
#pragma once

#include <QString>

namespace orvane::client {

/// Counts up the last digits, at most eight, keeping their width: "P00012" gives "P00013".
QString IncCodeNo(const QString& Code);

/// One more than the largest serial number of any record.
qint64 GetSerialNo();

/// One more than the largest counter among the query numbers of the class.
qint64 GetNextQueryNo(const QString& ClassCode);

/// "01.02-00007"
QString automaticQueryNo(const QString& ClassCode, qint64 counter);

/// Appends a value to a code table of the columns `Name`, `ShowOrd`, or to one of the columns `ID`, `Name`.
void AddCodeByShowOrd(const QString& Value, const QString& Table);
void AddCodeByID(const QString& Value, const QString& Table);

} // namespace orvane::client
