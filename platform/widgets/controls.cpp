#include "platform/widgets/controls.h"

#include "platform/widgets/application.h"

#include <QTextDocument>

namespace orvane::ui {

QLabel* label(const QString& name, const QString& text)
{
    auto* control = make<QLabel>(name);
    control->setTextFormat(Qt::PlainText);
    control->setText(text);
    return control;
}

QLabel* label(const QString& name, const QString& text, const QColor& color)
{
    QLabel* control = label(name, text);
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    control->setPalette(palette);
    return control;
}

QPushButton* button(const QString& name, const QString& caption, Command command, const QString& icon)
{
    auto* control = make<QPushButton>(name, themeIcon(icon), caption);
    control->setAutoDefault(false);
    onClick(control, std::move(command));
    return control;
}

QToolButton* toolButton(const QString& name, const QString& icon, const QString& hint, Command command)
{
    auto* control = make<QToolButton>(name);
    control->setIcon(themeIcon(icon));
    control->setText(hint);
    control->setToolTip(hint);
    control->setFocusPolicy(Qt::NoFocus);
    onClick(control, std::move(command));
    return control;
}

QLineEdit* lineEdit(const QString& name, const QString& text)
{
    return make<QLineEdit>(name, text);
}

QLineEdit* passwordEdit(const QString& name)
{
    auto* control = lineEdit(name);
    control->setEchoMode(QLineEdit::Password);
    return control;
}

QCheckBox* checkBox(const QString& name, const QString& caption, bool checked)
{
    auto* control = make<QCheckBox>(name, caption);
    control->setChecked(checked);
    return control;
}

QRadioButton* radioButton(const QString& name, const QString& caption, bool checked)
{
    auto* control = make<QRadioButton>(name, caption);
    control->setChecked(checked);
    return control;
}

QSpinBox* spinBox(const QString& name, int minimum, int maximum, int value)
{
    auto* control = make<QSpinBox>(name);
    control->setRange(minimum, maximum);
    control->setValue(value);
    return control;
}

QComboBox* comboBox(const QString& name, const QStringList& items)
{
    auto* control = make<QComboBox>(name);
    control->addItems(items);
    return control;
}

QComboBox* editableComboBox(const QString& name, const QStringList& items)
{
    auto* control = comboBox(name, items);
    control->setEditable(true);
    control->setInsertPolicy(QComboBox::NoInsert);
    control->setCompleter(nullptr);
    control->setCurrentIndex(-1);
    return control;
}

void setGreyed(QWidget* control, bool greyed)
{
    QPalette palette;
    if (greyed)
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    control->setPalette(palette);
}

QString plainToolTip(const QString& text)
{
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace orvane::ui
