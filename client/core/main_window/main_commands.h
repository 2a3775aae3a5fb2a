// The main window's commands: its menus and tool bars, what the user's rights leave of them, and what they run.
#pragma once

#include "client/core/common/globals.h"
#include "platform/widgets/commands.h"

class QMainWindow;
class QMenu;

namespace orvane {
class WrappingToolBar;
}

namespace orvane::client {

/// A command goes by the name of its item in the main menu (menu_tables.cpp), such as "ItemQuery". Its button, and
/// its entries in the drop-down and pop-up menus, share that item's action. An unknown name throws.
class MainCommands {
public:
    /// Gives the window its menu bar.
    explicit MainCommands(QMainWindow& window);

    void attach(const QString& item, Command command) const;

    /// Whether the user's rights leave the command in the menus.
    bool isOffered(const QString& item) const;
    /// Runs the command as a click would: only when it is offered and enabled.
    void run(const QString& item) const;

    /// Its `data()` is its tag.
    QAction* action(const QString& item) const;
    /// The top-level items, in order.
    QList<QAction*> topItems() const;

    /// Makes the tool bar, or the menu of the right mouse button, of a list.
    WrappingToolBar* makeToolBar(QryType list) const;
    QMenu* makePopupMenu(QryType list) const;

    /// Hides the tagged commands that the user's rights groups do not name; all of them when that cannot be read.
    void SetUserMenuRight(qint64 StaffID) const;

    /// For a list that became empty, or got rows.
    void DisSomeBtn(QryType list) const;
    void EnbSomeBtn(QryType list) const;

private:
    QList<QAction*> taggedItems() const;
    QMenu* makeDropDown(QAction* item) const;

    QMainWindow& window_;
};

} // namespace orvane::client
