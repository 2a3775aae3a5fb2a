#include "platform/widgets/modal.h"

#include "platform/widgets/busy_cursor.h"

#include <QApplication>

#include <optional>

namespace orvane {

int runModal(QDialog& dialog)
{
    std::optional<BusyCursor> arrow;
    if (QApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);

    QWidget* front = QApplication::activeModalWidget();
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
