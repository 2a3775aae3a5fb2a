#include "platform/widgets/commands.h"

#include "platform/base/error.h"
#include "platform/widgets/prompts.h"

#include <QTimer>

namespace orvane {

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
    QTimer::singleShot(0, context, [command = std::move(command)] { runCommand(command); });
}

void onClick(QAbstractButton* button, Command command)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [command = std::move(command)] { runCommand(command); });
}

void onClick(QAction* action, Command command)
{
    QObject::connect(action, &QAction::triggered, action, [command = std::move(command)] { runCommand(command); });
}

} // namespace orvane
