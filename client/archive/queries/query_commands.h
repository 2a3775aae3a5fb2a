// The main window's commands for statistics and logs.
#pragma once

namespace orvane::client {

class TFormMain;

void attachQueryWindows(TFormMain& main);

} // namespace orvane::client
