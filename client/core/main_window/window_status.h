// The main window's place and size, its panels and tool bars, as the settings file keeps them between runs.
#pragma once

class QWidget;

namespace orvane {
class IniFile;
}

namespace orvane::client {

/// Applies the settings to the window, and reads `MustInput`, which is kept with them.
void SetWinStatus(QWidget& window, const IniFile& settings);
void GetWinStatus(const QWidget& window, IniFile& settings);

} // namespace orvane::client
