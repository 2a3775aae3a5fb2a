// The dialog in which an archive renames its record fields and switches them on and off.
#pragma once

namespace orvane::client {

/// Runs the dialog, and reloads the catalogue when a change was stored.
void ItemDocCommFldClick();

} // namespace orvane::client
