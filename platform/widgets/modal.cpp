#include "platform/widgets/modal.h"

#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/prompts.h"

#include <QApplication>

#include <optional>

namespace orvane {

int runModal(QDialog& dialog)
{
    std::optional<BusyCursor> arrow;
    if (QApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);

    // Over the window whose command opens it, else over the one in front.
    QWidget* front = prompts::askingWindow();
    if (!front)
        front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (dialog.parentWidget() || !front || !front->isVisible() || front == &dialog)
        return dialog.exec();

    dialog.setParent(front, dialog.windowFlags());
    const int result = dialog.exec();
    dialog.setParent(nullptr, dialog.windowFlags());
    return result;
}

} // namespace orvane
