// Drives windows as a user would. What a user could not do (press a hidden or disabled button, type behind a modal
// dialog) throws, and so fails the test.
#pragma once

#include "platform/base/error.h"
#include "platform/widgets/prompts.h"
#include "tests/support/basics.h"

#include <QAction>
#include <QWidget>

#include <deque>

namespace orvane::test {

using prompts::Answer;

/// Stands in for the user at prompts and modal dialogs for as long as it lives, and prepares the application.
/// The test fails on a question or dialog that was not expected, on an answer that was never asked for, and on an
/// error box that the test never looked at.
class ScriptedUser : public QObject, private prompts::Presenter {
public:
    ScriptedUser();
    ~ScriptedUser() override;

    /// Each is for the next prompt of its kind; several are given in order.
    void answer(Answer answer) { answers_.push_back(answer); }
    void answerText(std::optional<QString> text) { texts_.push_back(std::move(text)); }
    void answerColor(std::optional<QColor> color) { colors_.push_back(color); }
    void answerFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
    /// For any file or folder dialog. No path cancels it.
    void answerFiles(QStringList paths) { files_.push_back(std::move(paths)); }
    void answerFile(const QString& path) { answerFiles({path}); }

    /// Runs the handler on the next modal window of that object name (any, for an empty name), which it must close.
    void onDialog(const QString& name, std::function<void(QWidget&)> handler);
    template<typename Dialog>
    void onDialog(const QString& name, std::function<void(Dialog&)> handler)
    {
        onDialog(name, [handler](QWidget& dialog) { handler(dynamic_cast<Dialog&>(dialog)); });
    }

    /// The message boxes so far, or their texts; `takeShown` also forgets them.
    const QList<prompts::Message>& messages();
    QStringList shown();
    QStringList takeShown();
    const QList<prompts::FileRequest>& fileRequests() const { return fileRequests_; }
    const QStringList& openedFiles() const { return openedFiles_; }

private:
    struct DialogHandler {
        QString name;
        std::function<void(QWidget&)> run;
    };

    Answer ask(const prompts::Message& message) override;
    std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    QStringList chooseFiles(prompts::FileChoice choice, const prompts::FileRequest& request) override;
    bool openWithDesktop(const QString& path) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void attendTo(QWidget& dialog, int loopLevelAtShow);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> texts_;
    std::deque<std::optional<QColor>> colors_;
    std::deque<std::optional<QFont>> fonts_;
    std::deque<QStringList> files_;
    std::deque<DialogHandler> dialogs_;
    QList<prompts::Message> messages_;
    QStringList unseenErrors_;
    QList<prompts::FileRequest> fileRequests_;
    QStringList openedFiles_;
};

/// The control or action of that object name inside `root`. Throws when there is none.
template<typename Control = QWidget>
Control& find(const QObject& root, const QString& name)
{
    for (QObject* child : root.findChildren<QObject*>(name)) {
        if (auto* control = dynamic_cast<Control*>(child))
            return *control;
    }
    throw Error("no such control: " + name);
}

/// Shows the window and makes it the active one.
void show(QWidget& window);
/// Lets posted events and deferred deletions run.
void settle();
/// Gives whether the condition came true in time; events run meanwhile.
[[nodiscard]] bool waitFor(const std::function<bool()>& condition, int milliseconds = 10'000);

/// Looks at a shown window as a user would: it fails the test when the window does not fit on its screen, or is
/// smaller than its layout needs. When ORVANE_GRAB_DIR names a folder, the window's picture goes there as
/// `name.png`, or `name@2x.png` at double scale, and with `eachPage` that of each other page of its tabs as
/// `name-page.png`. Choosing a page may run that window's own commands.
void lookAt(QWidget& window, const QString& name, bool eachPage = true);

/// Whether a user could press the button or choose the menu item of that name.
bool isAvailable(const QWidget& root, const QString& name);
/// A button, a check box, a radio button, a tab page, a menu item or a tool bar button.
void click(const QWidget& root, const QString& name);
void trigger(QAction& action);

/// Replaces the text of an editor, or of a grid's current cell, key by key. The focus stays there.
void type(QWidget& control, const QString& text);
void type(const QWidget& root, const QString& name, const QString& text);
/// Types, and then moves on with the Tab key.
void enter(const QWidget& root, const QString& name, const QString& text);
/// Sends the key to the control, or to the part of it that has the focus.
void press(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// Picks the entry of a combo box, a list or a tree by its text, blanks around it aside in a combo box.
void choose(const QWidget& root, const QString& name, const QString& text);
/// Clicks the check box of an entry of a list.
void toggle(const QWidget& root, const QString& name, const QString& text);

/// What a label, an editor, a combo box or a button shows.
QString textOf(const QWidget& root, const QString& name);
/// The entries of a combo box or a list.
QStringList itemsOf(const QWidget& root, const QString& name);

// In a data grid. Rows count from 0.
void clickCell(const QWidget& root, const QString& grid, int row, const QString& field,
               Qt::KeyboardModifiers modifiers = {});
void doubleClickCell(const QWidget& root, const QString& grid, int row, const QString& field);
void clickTitle(const QWidget& root, const QString& grid, const QString& field);
/// What the column shows, from the first row held to the last.
QStringList columnTexts(const QWidget& root, const QString& grid, const QString& field);

} // namespace orvane::test
