// What the main window's menus and tool bars hold. A tag is the number by which the menu rights name a command.
#pragma once

#include "platform/widgets/menus.h"

#include <span>

namespace orvane::client {

ui::MenuEntries mainMenuEntries();

/// A button stands for the menu item of its tag.
struct ButtonEntry {
    const char* name;
    int tag;
    const char* caption;
    const char* hint;
};

/// The commands of one of the three lists.
struct ListCommandTable {
    const char* menu; ///< its top-level menu, which the right mouse button offers too
    const char* popupMenu;
    const char* toolBar;
    std::span<const ButtonEntry> buttons;
    std::span<const char* const> needRows; ///< the items that an empty list disables
};

extern const ListCommandTable recordCommands;
extern const ListCommandTable volumeCommands;
extern const ListCommandTable groupCommands;

} // namespace orvane::client
