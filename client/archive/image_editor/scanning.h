// The scanner that the editor takes its images from, and a scan with a progress window.
#pragma once

#include "platform/imaging/image.h"

#include <optional>

class QWidget;

namespace orvane::client {

/// Lets the user choose among the scanners found; the choice is kept in the settings.
void Selectscanner1Click(QWidget* parent);

/// Scans a page with the chosen scanner, or the first found. Nothing when the user cancelled. Throws, in words for
/// the user, when there is no scanner or the scan fails.
std::optional<imaging::Image> scanImage();

} // namespace orvane::client
