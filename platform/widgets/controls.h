// A named control in one call. It belongs to the window whose layout takes it. Captions are used as they stand:
// "取消[&C]" gives the key Alt+C.
#pragma once

#include "platform/widgets/commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace orvane::ui {

/// `make<QListWidget>("lbFields")`; further arguments go to the constructor.
template<typename Control, typename... Arguments>
Control* make(const QString& name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

/// Its text is never taken as rich text.
QLabel* label(const QString& name, const QString& text = {});
QLabel* label(const QString& name, const QString& text, const QColor& color);
QPushButton* button(const QString& name, const QString& caption, Command command = {}, const QString& icon = {});
/// A small button that shows its icon (its hint, when it has none) and leaves the focus where it is.
QToolButton* toolButton(const QString& name, const QString& icon, const QString& hint, Command command = {});
QLineEdit* lineEdit(const QString& name, const QString& text = {});
QLineEdit* passwordEdit(const QString& name);
QCheckBox* checkBox(const QString& name, const QString& caption, bool checked = false);
QRadioButton* radioButton(const QString& name, const QString& caption, bool checked = false);
QSpinBox* spinBox(const QString& name, int minimum, int maximum, int value);
/// A choice among the items, the first at the start.
QComboBox* comboBox(const QString& name, const QStringList& items = {});
/// Any text, empty at the start, with the items as proposals.
QComboBox* editableComboBox(const QString& name, const QStringList& items = {});

/// Gives an editor the colour of the window, the sign that it is not for typing, or its own again.
void setGreyed(QWidget* control, bool greyed);

template<typename Editor>
Editor* readOnly(Editor* editor)
{
    editor->setReadOnly(true);
    editor->setFocusPolicy(Qt::ClickFocus);
    setGreyed(editor, true);
    return editor;
}

template<typename Control>
Control* hinted(Control* control, const QString& hint)
{
    control->setToolTip(hint);
    control->setStatusTip(hint);
    return control;
}

/// Text that a tool tip shows as it is.
QString plainToolTip(const QString& text);

} // namespace orvane::ui
