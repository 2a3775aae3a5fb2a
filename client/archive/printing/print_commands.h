// The main window's print commands.
#pragma once

namespace orvane::client {

class TFormMain;

void attachPrinting(TFormMain& main);

} // namespace orvane::client
