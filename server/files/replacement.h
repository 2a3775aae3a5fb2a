// Putting an upload in the place of a stored file, together with the change of its row.
#pragma once

#include "server/files/file_store.h"
#include "server/providers/routes.h"

namespace orvane::server {

struct Replacement {
    QString uploadName;
    QString oldName; ///< may be empty, or name a file that is gone
    QString newName;
};

/// At every moment the row names a whole file, the old one or the new one. After a failure or a refusal the old file
/// and the upload are as they were.
DeltaResult replaceStoredFile(Session& session, FileStore& files, const Replacement& names, Provider provider,
                              const Delta& delta);

/// Finishes the replacements that a server left when it was killed: where the delta has committed, the old file
/// goes; otherwise it comes back in place of the upload. Called before the archive is used.
void finishBrokenReplacements(db::Connection& database);

} // namespace orvane::server
