// Everything that a command tells or asks the user outside its own window. Tests answer in the user's place.
// Texts are shown as they are, never as rich text. An empty title stands for the usual one of that kind of box.
#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace orvane::prompts {

/// While it lives, the prompts belong to that window: they are owned by it and centred on it. The command seam
/// opens one for the window of each control or action that runs a command, so that a message of a timer or of work
/// behind a progress window still belongs to the window that asks. The innermost one counts.
class AskingWindow {
public:
    explicit AskingWindow(const QObject* asker);
    ~AskingWindow();
    AskingWindow(const AskingWindow&) = delete;
    AskingWindow& operator=(const AskingWindow&) = delete;
};

/// The window that the prompts belong to now: the innermost asking window that is shown, or else the shown one
/// that it lies in front of. Null outside any command.
QWidget* askingWindow();

enum class Answer { Ok, Cancel, Yes, No };

void information(const QString& text, const QString& title = {});
void warning(const QString& text, const QString& title = {});
void error(const QString& text, const QString& title = {});

/// Yes or no. `preset` is the button that Enter presses.
bool confirm(const QString& text, const QString& title = {}, Answer preset = Answer::Yes);
bool okCancel(const QString& text, const QString& title = {}, Answer preset = Answer::Ok);
Answer yesNoCancel(const QString& text, const QString& title = {}, Answer preset = Answer::Yes);

/// One line of text; nothing when the user cancels.
std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial = {});
std::optional<QColor> chooseColor(const QColor& initial);
std::optional<QFont> chooseFont(const QFont& initial);

struct FileRequest {
    QString title{};
    /// "文本文件 (*.txt);;所有文件 (*)"
    QString filter{};
    /// The folder to start in, or the file to propose.
    QString path{};
    /// Added, without its point, to a name that is typed without an extension.
    QString defaultSuffix{};
    /// Adds to the dialog, a preview for example, before it is shown.
    std::function<void(QFileDialog&)> prepare{};
    /// The window that asks; `askingWindow()` when none is given.
    QWidget* owner = nullptr;
};

/// These give nothing (an empty path) when the user cancels. `saveFile` asks before it names a file that exists.
QString openFile(const FileRequest& request);
QStringList openFiles(const FileRequest& request);
QString saveFile(const FileRequest& request);
QString chooseFolder(const FileRequest& request);

/// Opens a file or folder with the program that the desktop has for it. Throws when that fails.
void openWithDesktop(const QString& path);

struct Message {
    enum Kind { Information, Warning, Error, Question };

    Kind kind;
    QString title;
    QString text;
    /// The last one is also what closing the box means.
    QList<Answer> answers{Answer::Ok};
    Answer preset = Answer::Ok;
    /// The window that asks; `askingWindow()` when none is given.
    QWidget* owner = nullptr;
};

/// A box of any other make-up, such as a warning that is answered with yes or no.
Answer ask(const Message& message);

enum class FileChoice { Open, OpenSeveral, Save, Folder };

/// What puts the prompts before the user: dialogs, unless another presenter is installed.
class Presenter {
public:
    virtual ~Presenter() = default;

    virtual Answer ask(const Message& message) = 0;
    virtual std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    virtual QStringList chooseFiles(FileChoice choice, const FileRequest& request) = 0;
    virtual bool openWithDesktop(const QString& path) = 0;
};

/// Null brings the dialogs back.
void setPresenter(Presenter* presenter);

} // namespace orvane::prompts
