// How the windows open datasets, look things up, run statements and save.
#pragma once

#include "platform/dataset/client_dataset.h"

namespace orvane::client {

// These show a failure, with its reason, and give false.

/// Drops the dataset's pending edits: save them first.
bool OpenSQL(ClientDataSet& dataSet, const Sql& query);

/// Several statements are one transaction.
[[nodiscard]] bool ExecSQLCmd(const Sql& statement);
[[nodiscard]] bool ExecSQLCmd(const QList<Sql>& statements);

/// Sends the pending edits. After a failure they stay pending.
bool ApplyDataSet(ClientDataSet& dataSet);

// These throw, which ends the command: what cannot be checked is not done.

/// Sends the pending edits before a move, a reload or a close. After a failure the user chooses between discarding
/// them and staying, which throws `Abort`.
void saveOrDiscard(ClientDataSet& dataSet);

/// That choice alone, for edits that are not a dataset's. It returns when they are to be discarded.
void discardOrStay(const std::exception& failure);

/// The rows of a query, leaving every dataset as it is.
QList<Record> lookUpAll(const Sql& query);
/// Its first row; without one, every field reads as Null.
Record lookUp(const Sql& query);
/// The first column of each row, as text.
QStringList lookUpTexts(const Sql& query);
/// Whether the table has a row that meets the condition.
bool anyRow(const QString& table, const Sql& condition);

/// Posts, and forgets the rows that were appended and left without text in the field.
void dropBlankNewRows(ClientDataSet& dataSet, const QString& field);

/// Appends a copy of the current row. The fields in the comma-separated list keep what a new row gets.
void DupCurRecord(ClientDataSet& dataSet, const QString& ExceptFields);

} // namespace orvane::client
