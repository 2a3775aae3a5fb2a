#include "platform/widgets/menus.h"

#include "platform/base/error.h"
#include "platform/widgets/application.h"
#include "platform/widgets/controls.h"

#include <QAbstractScrollArea>

namespace orvane::ui {

QAction* action(QWidget* owner, const MenuEntry& entry)
{
    if (entry.caption.isEmpty() && entry.icon.isEmpty() && !entry.command)
        return findAction(owner, entry.name);

    QAction* result = entry.items.empty() ? new QAction(owner) : menu(owner, {}, entry.items)->menuAction();
    result->setObjectName(entry.name);
    result->setSeparator(entry.caption == "-");
    if (result->isSeparator())
        return result;
    result->setText(entry.caption);
    result->setIcon(themeIcon(entry.icon));
    result->setShortcut(entry.shortcut);
    result->setToolTip(entry.hint);
    result->setStatusTip(entry.hint);
    result->setData(entry.tag);
    result->setCheckable(entry.checkable || entry.checked);
    result->setChecked(entry.checked);
    onClick(result, entry.command);
    return result;
}

QAction* findAction(const QObject* owner, const QString& name)
{
    if (auto* found = owner->findChild<QAction*>(name))
        return found;
    throw Error("没有名为 " + name + " 的命令。");
}

void fill(QWidget* bar, QWidget* owner, const MenuEntries& entries)
{
    for (const MenuEntry& entry : entries) {
        QAction* added = action(owner, entry);
        bar->addAction(added);
        auto* tools = qobject_cast<QToolBar*>(bar);
        if (tools && !entry.items.empty() && !entry.command)
            static_cast<QToolButton*>(tools->widgetForAction(added))->setPopupMode(QToolButton::InstantPopup);
    }
}

QMenu* menu(QWidget* owner, const QString& name, const MenuEntries& entries)
{
    auto* result = make<QMenu>(name, owner);
    fill(result, owner, entries);
    return result;
}

QMenu* popupMenu(QWidget* control, const QString& name, const MenuEntries& entries)
{
    auto* result = make<QMenu>(name, control);
    fill(result, control->window(), entries);
    for (QAction* entry : result->actions()) {
        if (!entry->shortcut().isEmpty() && entry->associatedObjects().size() == 1) {
            entry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            control->addAction(entry);
        }
    }
    setPopupMenu(control, result);
    return result;
}

void setPopupMenu(QWidget* control, QMenu* menu)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& point) {
        const auto* area = qobject_cast<QAbstractScrollArea*>(control);
        menu->popup((area ? area->viewport() : control)->mapToGlobal(point));
    });
}

QToolBar* toolBar(QWidget* owner, const QString& name, const MenuEntries& entries, Qt::ToolButtonStyle style)
{
    auto* bar = make<QToolBar>(name, owner);
    bar->setToolButtonStyle(style);
    bar->setIconSize({22, 22});
    bar->setMovable(false);
    fill(bar, owner, entries);
    return bar;
}

} // namespace orvane::ui
