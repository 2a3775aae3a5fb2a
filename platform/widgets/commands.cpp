#include "platform/widgets/commands.h"

#include "platform/base/error.h"
#include "platform/widgets/prompts.h"

#include <QFocusEvent>
#include <QTimer>

namespace orvane {
namespace {

class EventFilter : public QObject {
public:
    EventFilter(QObject* owner, std::function<bool(QEvent*)> handler)
        : QObject(owner)
        , handler_(std::move(handler))
    {
    }

private:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        const prompts::AskingWindow asking(target);
        bool swallowed = true;
        runCommand([&] { swallowed = handler_(event); });
        return swallowed;
    }

    std::function<bool(QEvent*)> handler_;
};

} // namespace

bool runCommand(const Command& command)
{
    try {
        if (command)
            command();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (const std::bad_alloc&) {
        prompts::error("内存不足。");
    } catch (const std::exception& failure) {
        prompts::error(messageOf(failure));
    }
    return false;
}

void runLater(QObject* context, Command command)
{
    QTimer::singleShot(0, context, [context, command = std::move(command)] {
        const prompts::AskingWindow asking(context);
        runCommand(command);
    });
}

void onClick(QAbstractButton* button, Command command)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button, command = std::move(command)] {
        const prompts::AskingWindow asking(button);
        runCommand(command);
    });
}

void onClick(QAction* action, Command command)
{
    // A menu's entries belong to the window that made them.
    QObject::connect(action, &QAction::triggered, action, [action, command = std::move(command)] {
        const prompts::AskingWindow asking(action);
        runCommand(command);
    });
}

void onEnter(QWidget* control, Command command)
{
    // The first control of a window gets the focus by the window's activation, so a reason does not tell here.
    const auto inside = std::make_shared<bool>(false);
    onExit(control, [inside] { *inside = false; });
    onEvent(control, control, [inside, command = std::move(command)](QEvent* event) {
        if (event->type() == QEvent::FocusIn && !std::exchange(*inside, true))
            runCommand(command);
        return false;
    });
}

void onExit(QWidget* control, Command command)
{
    onEvent(control, control, [control, command = std::move(command)](QEvent* event) {
        if (isExit(control, event))
            runCommand(command);
        return false;
    });
}

void onEvent(QObject* target, QObject* owner, std::function<bool(QEvent*)> handler)
{
    target->installEventFilter(new EventFilter(owner, std::move(handler)));
}

bool isExit(const QWidget* control, const QEvent* event)
{
    if (event->type() != QEvent::FocusOut || !control->window()->isVisible())
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace orvane
