// The main window's commands for electronic albums: the export, its history, and its fields.
#pragma once

namespace orvane::client {

class TFormMain;

void attachAlbum(TFormMain& main);

} // namespace orvane::client
