// Turning an uploaded photograph into a record.
#pragma once

#include "server/files/file_store.h"

namespace orvane::server {

/// Takes the arguments of `DocUpLoadClient`. The record, its attachment rows, EXIF rows and histogram commit together,
/// after the files are on the disk; a failure leaves nothing but the upload. A file that is registered already is
/// left as it is, so that a caller who lost the answer may ask again. The record is dated by the photograph's EXIF
/// data where they hold a date. Gives why the photograph's pixels were read only in part; empty when they were whole,
/// or could not be read at all.
QString registerPhotograph(Session& session, FileStore& files, const db::Parameters& arguments);

} // namespace orvane::server
