// The catalogue of a volume: twelve photographs to an A4 page, front and back pages in turn.
#pragma once

#include "platform/dataset/record.h"
#include "platform/dataset/sql.h"
#include "platform/printing/printout.h"

namespace orvane::client {

/// Margins are millimetres from the paper's edge.
struct CatalogueSettings {
    int top = 0;
    int frontLeft = 0;
    int backLeft = 0;
    bool beginsOnFront = true;
    bool printsTable = true; ///< false for paper that has the form on it already
};

Sql GetVolPrnSQL(const QString& DocmNo);

/// Nothing comes back when `advance` gives up.
std::optional<printing::Printout> PrnVol(const QList<Record>& rows, const CatalogueSettings& settings,
                                         const printing::Advance& advance);

} // namespace orvane::client
