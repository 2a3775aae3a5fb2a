#include "platform/widgets/prompts.h"

#include "platform/base/error.h"
#include "platform/widgets/modal.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QTreeView>
#include <QUrl>

namespace orvane::prompts {
namespace {

/// The asking windows from the outermost to the innermost.
QList<QPointer<QWidget>>& askers()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

QWidget* windowOf(const QObject* asker)
{
    for (const QObject* each = asker; each; each = each->parent()) {
        if (each->isWidgetType())
            return static_cast<const QWidget*>(each)->window();
    }
    return nullptr;
}

/// In the order of `Message::Kind`.
constexpr struct {
    QMessageBox::Icon icon;
    const char* title;
} kinds[] = {
    {QMessageBox::Information, "提示"},
    {QMessageBox::Warning, "警告"},
    {QMessageBox::Critical, "错误"},
    {QMessageBox::Question, "确认"},
};

QMessageBox::StandardButton buttonFor(Answer answer)
{
    constexpr QMessageBox::StandardButton buttons[] = {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes,
                                                       QMessageBox::No};
    return buttons[int(answer)];
}

/// The columns of a file dialog in Chinese, whatever the computer's locale: the file system's model takes its sizes,
/// type texts and dates from there.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        constexpr const char* captions[] = {"名称", "大小", "类型", "修改日期"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < std::ssize(captions))
            return QString(captions[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < sizeColumn || index.column() > dateColumn)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case sizeColumn: return sizeOf(file);
        case typeColumn: return typeOf(file);
        default: return file.lastModified().toString("yyyy.MM.dd hh:mm");
        }
    }

private:
    static constexpr int sizeColumn = 1;
    static constexpr int typeColumn = 2;
    static constexpr int dateColumn = 3;

    static QString sizeOf(const QFileInfo& file)
    {
        if (file.isDir())
            return {};
        constexpr double kilobyte = 1024;
        if (file.size() < kilobyte)
            return QString("%1 字节").arg(file.size());
        double size = file.size() / kilobyte;
        qsizetype unit = 0;
        const QStringList units{"KB", "MB", "GB", "TB"};
        for (; size >= kilobyte && unit + 1 < units.size(); ++unit)
            size /= kilobyte;
        return QString::number(size, 'f', 1) + ' ' + units[unit];
    }

    static QString typeOf(const QFileInfo& file)
    {
        if (file.isDir())
            return "文件夹";
        // The description of the type where the computer has it in Chinese.
        const QString described = QMimeDatabase().mimeTypeForFile(file).comment();
        const bool chinese = std::ranges::any_of(described, [](QChar each) { return each.unicode() >= 0x2E80; });
        if (chinese)
            return described;
        return file.suffix().isEmpty() ? QString("文件") : file.suffix().toUpper() + " 文件";
    }
};

class Dialogs : public Presenter {
    Answer ask(const Message& message) override
    {
        QMessageBox box(kinds[message.kind].icon, message.title, message.text, QMessageBox::NoButton, message.owner);
        box.setTextFormat(Qt::PlainText);
        for (const Answer answer : message.answers)
            box.addButton(buttonFor(answer));
        box.setDefaultButton(buttonFor(message.preset));
        box.setEscapeButton(buttonFor(message.answers.last()));
        const int pressed = runModal(box);
        for (const Answer answer : message.answers)
            if (buttonFor(answer) == pressed)
                return answer;
        return message.answers.last();
    }

    std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) override
    {
        QInputDialog dialog(askingWindow());
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setTextValue(initial);
        dialog.resize(320, dialog.sizeHint().height());
        for (QLabel* caption : dialog.findChildren<QLabel*>())
            caption->setTextFormat(Qt::PlainText);
        return runModal(dialog) ? std::optional(dialog.textValue()) : std::nullopt;
    }

    std::optional<QColor> chooseColor(const QColor& initial) override
    {
        QColorDialog dialog(initial, askingWindow());
        return runModal(dialog) ? std::optional(dialog.selectedColor()) : std::nullopt;
    }

    std::optional<QFont> chooseFont(const QFont& initial) override
    {
        QFontDialog dialog(initial, askingWindow());
        return runModal(dialog) ? std::optional(dialog.selectedFont()) : std::nullopt;
    }

    QStringList chooseFiles(FileChoice choice, const FileRequest& request) override
    {
        constexpr QFileDialog::FileMode modes[] = {QFileDialog::ExistingFile, QFileDialog::ExistingFiles,
                                                   QFileDialog::AnyFile, QFileDialog::Directory};
        QFileDialog dialog(request.owner, request.title, request.path, request.filter);
        dialog.setFileMode(modes[int(choice)]);
        dialog.setAcceptMode(choice == FileChoice::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::ShowDirsOnly, choice == FileChoice::Folder);
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.setOption(QFileDialog::DontUseNativeDialog); // the dialog of the desktop may speak another language
        dialog.setProxyModel(new ChineseFileColumns(&dialog));
        if (request.prepare)
            request.prepare(dialog);
        if (const auto* files = dialog.findChild<QTreeView*>()) { // Qt's own widths cut the sizes and dates short
            files->header()->setStretchLastSection(false);
            files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        return runModal(dialog) ? dialog.selectedFiles() : QStringList();
    }

    bool openWithDesktop(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

Presenter* installed = nullptr;

Presenter& presenter()
{
    static Dialogs dialogs;
    return installed ? *installed : dialogs;
}

QStringList chooseFiles(FileChoice choice, const FileRequest& request)
{
    FileRequest owned = request;
    if (!owned.owner)
        owned.owner = askingWindow();
    return presenter().chooseFiles(choice, owned);
}

} // namespace

AskingWindow::AskingWindow(const QObject* asker)
{
    askers().append(windowOf(asker));
}

AskingWindow::~AskingWindow()
{
    askers().removeLast();
}

QWidget* askingWindow()
{
    for (qsizetype index = askers().size() - 1; index >= 0; --index) {
        // A window that closed meanwhile hands over to the one that it lay in front of.
        for (QWidget* window = askers()[index]; window; window = windowOf(window->parentWidget())) {
            if (window->isVisible())
                return window;
        }
    }
    return nullptr;
}

void setPresenter(Presenter* presenter)
{
    installed = presenter;
}

Answer ask(const Message& message)
{
    Message titled = message;
    if (titled.title.isEmpty())
        titled.title = kinds[message.kind].title;
    if (!titled.owner)
        titled.owner = askingWindow();
    return presenter().ask(titled);
}

void information(const QString& text, const QString& title)
{
    ask({Message::Information, title, text});
}

void warning(const QString& text, const QString& title)
{
    ask({Message::Warning, title, text});
}

void error(const QString& text, const QString& title)
{
    ask({Message::Error, title, text});
}

bool confirm(const QString& text, const QString& title, Answer preset)
{
    return ask({Message::Question, title, text, {Answer::Yes, Answer::No}, preset}) == Answer::Yes;
}

bool okCancel(const QString& text, const QString& title, Answer preset)
{
    return ask({Message::Question, title, text, {Answer::Ok, Answer::Cancel}, preset}) == Answer::Ok;
}

Answer yesNoCancel(const QString& text, const QString& title, Answer preset)
{
    return ask({Message::Question, title, text, {Answer::Yes, Answer::No, Answer::Cancel}, preset});
}

std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial)
{
    return presenter().inputText(title, label, initial);
}

std::optional<QColor> chooseColor(const QColor& initial)
{
    return presenter().chooseColor(initial);
}

std::optional<QFont> chooseFont(const QFont& initial)
{
    return presenter().chooseFont(initial);
}

QString openFile(const FileRequest& request)
{
    return chooseFiles(FileChoice::Open, request).value(0);
}

QStringList openFiles(const FileRequest& request)
{
    return chooseFiles(FileChoice::OpenSeveral, request);
}

QString saveFile(const FileRequest& request)
{
    return chooseFiles(FileChoice::Save, request).value(0);
}

QString chooseFolder(const FileRequest& request)
{
    return chooseFiles(FileChoice::Folder, request).value(0);
}

void openWithDesktop(const QString& path)
{
    if (!QFileInfo::exists(path) || !presenter().openWithDesktop(path))
        throw Error("无法打开 " + path);
}

} // namespace orvane::prompts
