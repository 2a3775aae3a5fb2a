// Switches the desktop's input method, Fcitx 5 or IBus, when a control meant for Chinese text gets the focus.
#pragma once

#include <QWidget>

namespace orvane {

/// Empty where neither runs.
QStringList inputMethodNames();

void markForChinese(QWidget* control);

/// Gives the input method to the marked controls in `container`, and to itself when it is marked.
void setInputMethod(QWidget* container, const QString& name);

/// The name that the control, or the control that it is part of, was given; empty when there is none.
QString inputMethodOf(const QWidget* control);

namespace ui {

/// Marks a control where it is made: `ui::chinese(ui::lineEdit("edTitle"))`.
template<typename Control>
Control* chinese(Control* control)
{
    markForChinese(control);
    return control;
}

} // namespace ui
} // namespace orvane
