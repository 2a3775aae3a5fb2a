#include "tests/support/ui.h"

#include "platform/widgets/application.h"
#include "platform/widgets/data_grid.h"

#include <QTest>
#include <QtWidgets>

namespace orvane::test {
namespace {

template<typename Value>
Value takeNext(std::deque<Value>& script, const QString& prompt, Value fallback = {})
{
    if (script.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << prompt.toStdString();
        return fallback;
    }
    Value next = std::move(script.front());
    script.pop_front();
    return next;
}

bool isBlocked(const QWidget& control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* each = &control; modal && each; each = each->parentWidget()) {
        if (each == modal)
            return false;
    }
    return modal;
}

bool isUsable(const QWidget& control)
{
    return control.isVisible() && control.isEnabled() && !isBlocked(control);
}

/// An action is usable through a visible bar, a pop-up menu, or a menu whose own action is.
bool isUsable(const QAction& action)
{
    const auto offers = [](const QObject* holder) {
        if (const auto* menu = qobject_cast<const QMenu*>(holder)) {
            const bool popsUp = menu->menuAction()->associatedObjects().isEmpty();
            return popsUp ? !isBlocked(*menu) : isUsable(*menu->menuAction());
        }
        const auto* widget = qobject_cast<const QWidget*>(holder);
        return widget && isUsable(*widget);
    };
    return action.isVisible() && action.isEnabled() && std::ranges::any_of(action.associatedObjects(), offers);
}

void reach(QWidget& control)
{
    if (!isUsable(control))
        throw Error(control.objectName() + " is hidden, disabled or behind a modal window");
    if (QApplication::activeWindow() != control.window())
        show(*control.window());
}

QWidget& focusIn(QWidget& control, Qt::FocusPolicy way = Qt::StrongFocus)
{
    reach(control);
    const auto holdsFocus = [&] { return control.hasFocus() || control.isAncestorOf(QApplication::focusWidget()); };
    if (!holdsFocus() && control.focusPolicy() & way)
        control.setFocus(Qt::MouseFocusReason);
    return holdsFocus() ? *QApplication::focusWidget() : control;
}

QListWidgetItem& entryOf(QListWidget& list, const QString& text)
{
    reach(list);
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().trimmed() == text.trimmed()) {
            list.scrollToItem(list.item(row));
            return *list.item(row);
        }
    }
    throw Error(list.objectName() + " has no entry " + text);
}

int columnOf(const DataGrid& grid, const QString& field)
{
    const int column = grid.columnIndex(field);
    if (column < 0)
        throw Error(grid.objectName() + " has no column " + field);
    return column;
}

QPoint centreOfCell(DataGrid& grid, int row, const QString& field)
{
    reach(grid);
    settle();
    const QModelIndex cell = grid.model()->index(row, columnOf(grid, field));
    if (!cell.isValid())
        throw Error(QString("%1 has no row %2").arg(grid.objectName()).arg(row));
    grid.scrollTo(cell);
    return grid.visualRect(cell).intersected(grid.viewport()->rect()).center();
}

} // namespace

ScriptedUser::ScriptedUser()
{
    prepareApplication();
    prompts::setPresenter(this);
    qApp->installEventFilter(this);
}

ScriptedUser::~ScriptedUser()
{
    prompts::setPresenter(nullptr);
    EXPECT_THAT(unseenErrors_, testing::IsEmpty()) << "errors were shown that the test did not look at";
    EXPECT_EQ(answers_.size() + texts_.size() + colors_.size() + fonts_.size() + files_.size(), 0U)
        << "an answer was never asked for";
    for (const DialogHandler& handler : dialogs_)
        ADD_FAILURE() << "a dialog never appeared: " << handler.name.toStdString();
}

void ScriptedUser::onDialog(const QString& name, std::function<void(QWidget&)> handler)
{
    dialogs_.push_back({name, std::move(handler)});
}

const QList<prompts::Message>& ScriptedUser::messages()
{
    unseenErrors_.clear();
    return messages_;
}

QStringList ScriptedUser::shown()
{
    QStringList texts;
    for (const prompts::Message& message : messages())
        texts.append(message.text);
    return texts;
}

QStringList ScriptedUser::takeShown()
{
    const QStringList texts = shown();
    messages_.clear();
    return texts;
}

Answer ScriptedUser::ask(const prompts::Message& message)
{
    messages_.append(message);
    if (message.kind == prompts::Message::Error)
        unseenErrors_.append(message.text);
    if (message.answers.size() == 1)
        return message.answers.first();
    const Answer answer = takeNext(answers_, message.text, message.answers.last());
    EXPECT_TRUE(message.answers.contains(answer)) << "no such button in: " << message.text.toStdString();
    return answer;
}

std::optional<QString> ScriptedUser::inputText(const QString&, const QString& label, const QString&)
{
    return takeNext(texts_, label);
}

std::optional<QColor> ScriptedUser::chooseColor(const QColor&)
{
    return takeNext(colors_, "colour dialog");
}

std::optional<QFont> ScriptedUser::chooseFont(const QFont&)
{
    return takeNext(fonts_, "font dialog");
}

QStringList ScriptedUser::chooseFiles(prompts::FileChoice, const prompts::FileRequest& request)
{
    fileRequests_.append(request);
    return takeNext(files_, "file dialog " + request.title);
}

bool ScriptedUser::openWithDesktop(const QString& path)
{
    openedFiles_.append(path);
    return true;
}

bool ScriptedUser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow() && window->isModal()) {
        QTimer::singleShot(0, this, [this, dialog = QPointer(window), level = thread()->loopLevel()] {
            if (dialog && dialog->isVisible())
                attendTo(*dialog, level);
        });
    }
    return false;
}

void ScriptedUser::attendTo(QWidget& dialog, int loopLevelAtShow)
{
    // A progress window is modal too, but waits for nobody.
    const bool waits = thread()->loopLevel() > loopLevelAtShow && QApplication::activeModalWidget() == &dialog;
    const QString name = dialog.objectName();
    const QPointer<QWidget> alive(&dialog);
    const auto handler = std::ranges::find_if(
        dialogs_, [&](const DialogHandler& each) { return each.name == name || (each.name.isEmpty() && waits); });
    const bool expected = handler != dialogs_.end();
    if (expected) {
        const auto run = std::move(handler->run);
        dialogs_.erase(handler);
        try {
            run(dialog);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "in " << name.toStdString() << ": " << failure.what();
        }
    }
    if (waits && alive && dialog.isVisible()) {
        ADD_FAILURE() << (expected ? "dialog left open: " : "unexpected dialog: ") << name.toStdString() << ' '
                      << dialog.windowTitle().toStdString() << "; shown so far: " << shown().join(" | ").toStdString();
        dialog.hide();
    }
}

void show(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!waitFor([&] { return QApplication::activeWindow() == &window; }))
        throw Error(window.objectName() + " did not become the active window");
}

void settle()
{
    // A posted event may post another.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    for (settle(); !condition(); settle()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}

void lookAt(QWidget& window, const QString& name, bool eachPage)
{
    settle();
    const QRect screen = window.screen()->availableGeometry();
    const QSize size = window.frameGeometry().size();
    EXPECT_TRUE(size.width() <= screen.width() && size.height() <= screen.height())
        << name.toStdString() << " is " << size.width() << "x" << size.height() << " on a screen of " << screen.width()
        << "x" << screen.height();
    const QSize needed = window.minimumSizeHint();
    EXPECT_TRUE(window.width() >= needed.width() && window.height() >= needed.height())
        << name.toStdString() << " is " << window.width() << "x" << window.height() << " but its layout needs "
        << needed.width() << "x" << needed.height();
    if (const QString folder = qEnvironmentVariable("ORVANE_GRAB_DIR"); !folder.isEmpty()) {
        const qreal scale = window.devicePixelRatioF();
        const QString suffix = scale > 1 ? QString("@%1x").arg(scale) : QString();
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + '/' + name + suffix + ".png"))
            << "cannot write into " << folder.toStdString();
        // The other pages too, each as its own picture.
        for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
            if (!eachPage || !pages->isVisible())
                continue;
            const int shown = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                if (page == shown || !pages->isTabVisible(page) || !pages->isTabEnabled(page))
                    continue;
                pages->setCurrentIndex(page);
                settle();
                window.grab().save(folder + '/' + name + '-' + pages->widget(page)->objectName() + suffix + ".png");
            }
            pages->setCurrentIndex(shown);
            settle();
        }
    }
}

bool isAvailable(const QWidget& root, const QString& name)
{
    if (const auto* control = root.findChild<QWidget*>(name))
        return isUsable(*control);
    return isUsable(find<QAction>(root, name));
}

void click(const QWidget& root, const QString& name)
{
    auto* control = root.findChild<QWidget*>(name);
    if (!control) {
        trigger(find<QAction>(root, name));
    } else if (auto* pages = qobject_cast<QStackedWidget*>(control->parentWidget())) {
        auto& tabs = dynamic_cast<QTabWidget&>(*pages->parentWidget());
        reach(tabs);
        const int page = tabs.indexOf(control);
        if (!tabs.isTabVisible(page) || !tabs.isTabEnabled(page))
            throw Error(name + " is hidden or disabled");
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(page).center());
        settle();
    } else {
        auto& button = find<QAbstractButton>(root, name);
        const QPointer<QWidget> left = button.window()->focusWidget();
        focusIn(button, Qt::ClickFocus);
        // The click is lost when the editor that was left complains and takes the focus back.
        if (!(button.focusPolicy() & Qt::ClickFocus) || !left || left == &button || !left->hasFocus())
            button.click();
        settle();
    }
}

void trigger(QAction& action)
{
    // A menu may enable its items only when it opens.
    for (QObject* holder : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            const QPointer<QAction> alive(&action);
            emit menu->aboutToShow();
            if (!alive)
                throw Error("the menu was built anew when it opened");
        }
    }
    if (!isUsable(action))
        throw Error(action.objectName() + " is hidden, disabled or behind a modal window");
    action.trigger();
    settle();
}

void type(QWidget& control, const QString& text)
{
    if (qobject_cast<DataGrid*>(&control))
        press(control, Qt::Key_F2);
    if (focusIn(control).property("readOnly").toBool() || qobject_cast<DataGrid*>(&focusIn(control)))
        throw Error(control.objectName() + " is read-only");
    press(control, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        press(control, Qt::Key_Backspace);
    for (const char32_t character : text.toUcs4()) {
        if (character == '\n') {
            press(control, Qt::Key_Return, Qt::ShiftModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, &focusIn(control), Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                Qt::NoModifier);
        }
    }
}

void type(const QWidget& root, const QString& name, const QString& text)
{
    type(find(root, name), text);
}

void enter(const QWidget& root, const QString& name, const QString& text)
{
    type(root, name, text);
    press(find(root, name), Qt::Key_Tab);
}

void press(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&focusIn(control), key, modifiers);
    settle();
}

void choose(const QWidget& root, const QString& name, const QString& text)
{
    QWidget& control = find(root, name);
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        const QRect entry = list->visualItemRect(&entryOf(*list, text)).intersected(list->viewport()->rect());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {entry.right() - 2, entry.center().y()});
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&control)) {
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            throw Error(name + " has no node " + text);
        tree->scrollToItem(found.first());
        const QRect node = tree->visualItemRect(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, {node.left() + 4, node.center().y()});
    } else {
        auto& combo = dynamic_cast<QComboBox&>(control);
        focusIn(combo);
        combo.showPopup();
        combo.hidePopup();
        int index = 0;
        while (index < combo.count() && combo.itemText(index).trimmed() != text.trimmed())
            ++index;
        if (index == combo.count())
            throw Error(name + " has no entry " + text);
        combo.setCurrentIndex(index);
        emit combo.activated(index);
        emit combo.textActivated(combo.itemText(index));
    }
    settle();
}

void toggle(const QWidget& root, const QString& name, const QString& text)
{
    auto& list = find<QListWidget>(root, name);
    const QRect entry = list.visualItemRect(&entryOf(list, text));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {entry.left() + 9, entry.center().y()});
    settle();
}

QString textOf(const QWidget& root, const QString& name)
{
    const QObject& control = find<QObject>(root, name);
    for (const char* property : {"plainText", "currentText", "text"}) {
        if (const QVariant text = control.property(property); text.isValid())
            return text.toString();
    }
    throw Error(name + " shows no text");
}

QStringList itemsOf(const QWidget& root, const QString& name)
{
    const auto* combo = root.findChild<QComboBox*>(name);
    const QAbstractItemModel* model = combo ? combo->model() : find<QAbstractItemView>(root, name).model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString());
    return texts;
}

void clickCell(const QWidget& root, const QString& grid, int row, const QString& field, Qt::KeyboardModifiers modifiers)
{
    auto& table = find<DataGrid>(root, grid);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, modifiers, centreOfCell(table, row, field));
    settle();
}

void doubleClickCell(const QWidget& root, const QString& grid, int row, const QString& field)
{
    clickCell(root, grid, row, field);
    auto& table = find<DataGrid>(root, grid);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, centreOfCell(table, row, field));
    settle();
}

void clickTitle(const QWidget& root, const QString& grid, const QString& field)
{
    auto& table = find<DataGrid>(root, grid);
    reach(table);
    const QHeaderView* titles = table.horizontalHeader();
    const int column = columnOf(table, field);
    const QPoint centre(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                        titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, centre);
    settle();
}

QStringList columnTexts(const QWidget& root, const QString& grid, const QString& field)
{
    const auto& table = find<DataGrid>(root, grid);
    const GridColumn& column = table.columns()[columnOf(table, field)];
    QStringList texts;
    for (const Record& row : table.rows().records())
        texts.append(column.textOf(row));
    return texts;
}

} // namespace orvane::test
