// What a record takes when its status changes, and the log of those changes. The record entry window and the batch
// editing share the first; the log is for the changes that a user makes to one record.
#pragma once

#include "platform/dataset/client_dataset.h"

namespace orvane::client {

inline const QString ProcessedStatus = "已处理";

/// Edits the current record: "已归档" puts the current user and the present time into its archiving fields, "已处理"
/// into its processing fields. Fields that name a user already stay as they are; any other status fills nothing.
void fillStatusFields(ClientDataSet& records, const QString& status);
/// The same for any record, as a posted edit that raises no `fieldChanged`.
void fillStatusFields(ClientDataSet& records, RowId row, const QString& status);

/// The current record's status was changed by the user. Once the server has stored the record, the change from the
/// status that the server held before is logged, with this computer's name; a change that is discarded, or that
/// ends where it began, is not.
void noteStatusChange(ClientDataSet& records);

} // namespace orvane::client
