#include "client/archive/archive_windows.h"

#include "client/core/main_window/main_window.h"

namespace orvane::client {

// Each feature folder has one function that attaches its commands.
void attachArchiveWindows([[maybe_unused]] TFormMain& main) {}

} // namespace orvane::client
