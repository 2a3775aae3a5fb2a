// Menus and tool bars from tables:
//
//     ui::fill(menuBar(), this, {
//         {.name = "mFile", .caption = "文件[&F]", .items = {
//             {"mSave", "保存", {this, &Window::save}, "document-save", "Ctrl+S"},
//             ui::separator,
//         }},
//     });
//     ui::toolBar(this, "ToolBar1", {{"mSave"}});   // a name alone is the action that the owner already has
#pragma once

#include "platform/widgets/commands.h"

#include <QMenu>
#include <QToolBar>

#include <vector>

namespace orvane::ui {

struct MenuEntry {
    QString name{};
    /// "-" is a separator.
    QString caption{};
    Command command{};
    QString icon{};
    QString shortcut{};
    QString hint{};
    /// Kept as the action's `data()`.
    int tag = 0;
    bool checkable = false;
    bool checked = false;
    /// Makes it a sub-menu; `name` then names its action. On a tool bar it is a button with a drop-down menu.
    std::vector<MenuEntry> items{};
};

using MenuEntries = std::vector<MenuEntry>;

inline const MenuEntry separator{.caption = "-"};

/// The action of an entry, as a child of `owner`.
QAction* action(QWidget* owner, const MenuEntry& entry);
/// Throws when `owner` has no action of that name.
QAction* findAction(const QObject* owner, const QString& name);

/// Adds the entries to a menu bar, a menu or a tool bar.
void fill(QWidget* bar, QWidget* owner, const MenuEntries& entries);

QMenu* menu(QWidget* owner, const QString& name, const MenuEntries& entries);
/// The menu of the right mouse button on `control`. Its shortcuts work while the focus is in the control.
/// Its actions belong to the control's window, so lay the control out first when entries name existing ones.
QMenu* popupMenu(QWidget* control, const QString& name, const MenuEntries& entries);
void setPopupMenu(QWidget* control, QMenu* menu);
QToolBar* toolBar(QWidget* owner, const QString& name, const MenuEntries& entries,
                  Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly);

} // namespace orvane::ui
