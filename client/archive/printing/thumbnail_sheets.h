// Sheets of small photographs in rows and columns, with their titles.
#pragma once

#include "platform/dataset/record.h"
#include "platform/printing/printout.h"

namespace orvane::client {

/// Lengths are millimetres. The margins belong to the upright paper, and turn with it.
struct SheetSettings {
    printing::Paper paper;
    int sideMargin = 0;
    int endMargin = 0;
    int rows = 2;
    int columns = 2;
    bool printsTitles = true;
};

class ThumbnailSheets {
public:
    /// Nothing for settings that leave no room for a cell.
    static std::optional<ThumbnailSheets> planned(const SheetSettings& settings);

    /// A record without an image leaves its place empty. Nothing comes back when `advance` gives up.
    std::optional<printing::Printout> PrnPh(const QList<Record>& records, const printing::Advance& advance) const;

private:
    ThumbnailSheets(const SheetSettings& settings, QRectF firstCell);

    void printCell(printing::Printout& printout, const QRectF& cell, const Record& record) const;

    SheetSettings settings_;
    QRectF firstCell_;
};

} // namespace orvane::client
