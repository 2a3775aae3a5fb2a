// The captions of a photo album, six to an A3 sheet that has its form on it already.
#pragma once

#include "platform/dataset/record.h"
#include "platform/dataset/sql.h"
#include "platform/printing/printout.h"

namespace orvane::client {

Sql GetPhotoVolPrnSQL(const QVariantList& DocIDs);

/// The margins, in millimetres, move all captions left and up. Nothing comes back when `advance` gives up.
std::optional<printing::Printout> PrnPhotoVol(const QList<Record>& rows, QPoint margins,
                                              const printing::Advance& advance);

} // namespace orvane::client
