// What the user starts. A command may throw: its failure is shown here, and never reaches the event loop.
#pragma once

#include "platform/widgets/prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>

#include <concepts>
#include <functional>

namespace orvane {

/// A lambda, or a method with its object: `{this, &TFormLogin::BtnOKClick}`.
class Command : public std::function<void()> {
public:
    using function::function;

    template<typename Object, typename Method>
    Command(Object* object, Method method)
        : function([object, method] { std::invoke(method, object); })
    {
    }
};

/// Runs the command and tells whether it came to its end. A failure is shown; an `Abort` is silent.
/// Event handlers that may throw put their body in it.
bool runCommand(const Command& command);

/// Runs the command from the event loop, unless `context` is gone by then.
void runLater(QObject* context, Command command);

void onClick(QAbstractButton* button, Command command);
void onClick(QAction* action, Command command);

/// When the focus comes from or goes to another control of the window; pop-ups and other windows do not count.
void onEnter(QWidget* control, Command command);
void onExit(QWidget* control, Command command);

/// Sees the target's events before it does, while `owner` lives. The handler gives true to swallow one, as does
/// its failure.
void onEvent(QObject* target, QObject* owner, std::function<bool(QEvent*)> handler);

/// Whether the event says that the focus has gone to another control of an open window.
bool isExit(const QWidget* control, const QEvent* event);

/// `connect` for a handler that may throw: a lambda or a method of `context`, taking the signal's first arguments.
template<typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection onSignal(const Sender* sender, Signal signal, Context* context, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return onSignal(sender, signal, context, std::bind_front(handler, context));
    } else {
        const auto guarded = [ handler, context ]<typename... Arguments>(
            Arguments && ... arguments) requires std::invocable<const Handler&, Arguments&...>
        {
            const prompts::AskingWindow asking(context);
            runCommand([&] { handler(arguments...); });
        };
        return QObject::connect(sender, signal, context, guarded);
    }
}

} // namespace orvane
