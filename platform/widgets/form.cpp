#include "platform/widgets/form.h"

#include "platform/widgets/field_editor.h"
#include "platform/widgets/modal.h"
#include "platform/widgets/prompts.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace orvane {

Form::Form(const QString& name, const QString& caption, QSize designSize, QWidget* parent)
    : QDialog(parent)
    , designSize_(designSize)
{
    setObjectName(name);
    setWindowTitle(caption);
}

bool Form::showModal()
{
    return runModal(*this) == Accepted;
}

void Form::present()
{
    presented_ = true;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Form::commitEditors()
{
    for (QWidget* control : findChildren<QWidget*>()) {
        auto* editor = dynamic_cast<FieldEditor*>(control);
        if (editor && control->window() == this)
            editor->commit();
    }
}

void Form::done(int result)
{
    if (closing_ || released_)
        return;
    const QScopedValueRollback closing(closing_, true);
    setResult(result);
    bool agreed = false;
    const prompts::AskingWindow asking(this);
    runCommand([&] {
        if (!FormCloseQuery())
            return;
        FormClose();
        agreed = true;
    });
    if (!agreed)
        return;
    released_ = presented_ && !kept_;
    QDialog::done(result);
    if (released_)
        deleteLater();
}

QSize Form::sizeHint() const
{
    return designSize_.isValid() ? designSize_.expandedTo(minimumSizeHint()) : QDialog::sizeHint();
}

void Form::setVisible(bool visible)
{
    // Left to itself, Qt would start a window at no more than two thirds of the screen.
    if (visible && designSize_.isValid() && !testAttribute(Qt::WA_Resized))
        resize(sizeHint());
    QDialog::setVisible(visible);
}

QPushButton* Form::okButton(const QString& name, Command command, const QString& caption)
{
    const auto confirm = [this, command = std::move(command)] {
        commitEditors();
        command ? command() : accept();
    };
    return ui::button(name, caption, confirm, "dialog-ok");
}

QPushButton* Form::cancelButton(const QString& name, const QString& caption)
{
    QPushButton* button = ui::button(name, caption, {this, &Form::reject}, "dialog-cancel");
    button->setFocusPolicy(Qt::TabFocus); // a click must not make the editor that is left check its text
    return button;
}

QPushButton* Form::exitButton(const QString& name, const QString& caption)
{
    return ui::button(name, caption, {this, &Form::reject}, "application-exit");
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    const auto buttons = findChildren<QPushButton*>();
    const auto preset = std::ranges::find_if(buttons, [this](const QPushButton* button) {
        return button->isDefault() && !button->autoDefault() && button->window() == this;
    });
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
        focused->click();
    else if (preset != buttons.end())
        (*preset)->click();
    else
        focusNextChild();
}

} // namespace orvane
