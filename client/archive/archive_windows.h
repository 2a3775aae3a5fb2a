// Where the windows of entry, search, logs, requests and output join the main window's commands.
#pragma once

namespace orvane::client {

class TFormMain;

void attachArchiveWindows(TFormMain& main);

} // namespace orvane::client
