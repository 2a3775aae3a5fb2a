// A bar of captioned buttons that takes a further row when it is too narrow for them.
#pragma once

#include <QToolButton>

namespace orvane {

class WrappingToolBar : public QWidget {
public:
    explicit WrappingToolBar(const QString& name, Qt::ToolButtonStyle style = Qt::ToolButtonTextUnderIcon);

    /// The button shows the action's icon, `iconText` and tool tip, and is visible and enabled as the action is.
    /// An action with a menu drops it down.
    QToolButton* addButton(const QString& name, QAction* action);

private:
    Qt::ToolButtonStyle style_;
};

} // namespace orvane
