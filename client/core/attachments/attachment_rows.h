// The files of the current record, as the rows of `ClientDS2`.
#pragma once

#include "client/core/files/file_columns.h"

namespace orvane::client {

/// Loads the rows anew, the default one first; the image pane follows. A failure is shown and gives false.
bool OpenFileAttrib();

/// Gives the record a row when it has none. Throws when that fails.
void ensureAttachmentRow();

/// Whether the current record is a photograph.
bool isPhotoRecord();

/// The stored name in the current row; empty without a row or a file.
QString currentStoredFile();

/// Whether the server finds that file.
bool currentFileExists();

/// Marks the row as the default one, and no other.
void makeDefault(RowId row);

/// Uploads the file behind a progress window of its own. A failure is shown, and gives nothing.
std::optional<StoredFile> uploadAttachment(const QString& localFile);

/// Uploads the file and saves the current row with it. A failure is shown and gives false; after a failed upload the
/// row is untouched.
bool AddVideoFile(const QString& localFile, const std::optional<ImageFigures>& figures);

/// Keeps, while `owner` lives, what depends on the rows in step with them: exactly one is the default, which the
/// record list names; a stored file goes once no saved row names it, and the histogram with the last row.
void keepAttachmentRules(QObject* owner);

} // namespace orvane::client
