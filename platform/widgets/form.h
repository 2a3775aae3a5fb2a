// The base of dialogs and modeless windows.
//
//     TFormChgPwd dialog;                  // modal: lives on the stack
//     if (dialog.showModal()) ...
//     openForm<TFormDocInpt>(mainWindow);  // modeless: the open one, or a new one
//
// Enter presses the focused or the default button, and otherwise moves to the next control.
#pragma once

#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"

#include <QApplication>
#include <QDialog>

namespace orvane {

class Form : public QDialog {
    Q_OBJECT

public:
    /// `designSize` is the starting size; the layout may ask for more. A form stays in front of its parent.
    Form(const QString& name, const QString& caption, QSize designSize = {}, QWidget* parent = nullptr);

    /// Runs the form over the window in front, and tells whether it was accepted.
    bool showModal();
    /// Shows the form modeless and brings it to the front.
    void present();

    /// A form that was presented is deleted when it closes, unless it is to be kept for the next time.
    void setKeptWhenClosed(bool kept) { kept_ = kept; }
    bool isReleased() const { return released_; }

    /// Has every editor hand over the text that it still holds. Throws when one cannot.
    void commitEditors();

    /// Every way of closing comes here: it asks `FormCloseQuery`, then runs `FormClose`.
    void done(int result) override;
    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    /// Accepts the form, or runs `command`, which calls `accept` when it is content. Editors are committed first.
    QPushButton* okButton(const QString& name = "BtnOK", Command command = {}, const QString& caption = "确定[&O]");
    QPushButton* cancelButton(const QString& name = "BtnCancel", const QString& caption = "取消[&C]");
    QPushButton* exitButton(const QString& name = "BtnExit", const QString& caption = "返回[&X]");

    /// `result()` tells how the form is being closed. It stays open when this gives false, or either throws.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize designSize_;
    bool closing_ = false;
    bool presented_ = false;
    bool kept_ = false;
    bool released_ = false;
};

/// The form of that type, and of that name when one is given, that exists now; null when there is none.
template<typename Type = Form>
Type* findForm(const QString& name = {})
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<Type*>(window);
        if (form && !form->isReleased() && (name.isEmpty() || form->objectName() == name))
            return form;
    }
    return nullptr;
}

/// Presents the one form of that type, which is made from the arguments when there is none.
template<typename Type, typename... Arguments>
Type& openForm(Arguments&&... arguments)
{
    Type* form = findForm<Type>();
    if (!form)
        form = new Type(std::forward<Arguments>(arguments)...);
    form->present();
    return *form;
}

} // namespace orvane
