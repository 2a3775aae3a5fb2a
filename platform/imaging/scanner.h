// Scanners, through SANE. Calls block, and take turns when they come from several threads.
#pragma once

#include "platform/imaging/image.h"

#include <QList>

#include <optional>

namespace orvane::imaging {

struct Scanner {
    QString device; ///< what `acquire` takes and the settings keep
    QString label;  ///< maker and model, for the user
};

/// May take seconds where scanners are looked for on the network.
QList<Scanner> findScanners();

enum class ScanMode { Colour, Grey, BlackAndWhite };

/// A scanner takes the nearest that it can do.
struct ScanOptions {
    ScanMode mode = ScanMode::Colour;
    int dotsPerInch = 300;
};

/// Hears the percentage scanned, and answers false to cancel.
using ScanProgress = std::function<bool(int percent)>;

/// Scans one page with the device, or with the first scanner when it is empty. Gives nothing when the scan was
/// cancelled. Throws when there is no scanner or the scan fails.
std::optional<Image> acquire(const QString& device, const ScanOptions& options = {}, const ScanProgress& progress = {});

} // namespace orvane::imaging
