#include "client/core/main_window/window_status.h"

#include "client/core/common/globals.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/menus.h"

#include <QScreen>
#include <QSplitter>

namespace orvane::client {
namespace {

const QString section = "WinStatus";

/// One of the two panes of a splitter; the other takes the rest.
struct PaneSetting {
    const char* key;
    int designSize;
    const char* pane;
};

constexpr PaneSetting panes[] = {
    {"LeftPanelW", 150, "DocTree"},
    {"BotPanelH", 230, "PanelRightBot"},
    {"BotPanelRightW", 347, "PanelBotRight"},
    {"PanelDocW", 258, "PanelDoc"},
};

constexpr std::pair<const char*, const char*> toolBarItems[] = {
    {"ToolBar", "ItemToolBar"},
    {"ToolBarDocm", "ItemDocmToolBar"},
    {"ToolBarGrp", "ItemGrpToolBar"},
};

int readSize(const IniFile& settings, const char* key, int designSize)
{
    constexpr int beyondAnyScreen = 16384;
    const int size = settings.readInt(section, key);
    return size > 0 && size < beyondAnyScreen ? size : designSize;
}

QSplitter* splitterOf(const QWidget* pane)
{
    return static_cast<QSplitter*>(pane->parentWidget());
}

int sizeOf(const QWidget* pane)
{
    return splitterOf(pane)->orientation() == Qt::Horizontal ? pane->width() : pane->height();
}

/// What a pane measured the last time it was shown: the tree hides the volume and group pane for most nodes.
constexpr char shownSize[] = "shownSize";

void rememberSizeWhileShown(QWidget* pane, int size)
{
    pane->setProperty(shownSize, size);
    onEvent(pane, pane, [pane](QEvent* event) {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Hide) && pane->isVisible() && sizeOf(pane) > 0)
            pane->setProperty(shownSize, sizeOf(pane));
        return false;
    });
}

} // namespace

void SetWinStatus(QWidget& window, const IniFile& settings)
{
    const QRect place(settings.readInt(section, "Left"), settings.readInt(section, "Top"),
                      readSize(settings, "Width", 886), readSize(settings, "Height", 600));
    // The screen that it was on may be gone.
    window.move(window.screen()->virtualGeometry().intersects(place) ? place.topLeft() : QPoint());
    window.resize(place.size());

    for (const auto& [key, designSize, name] : panes) {
        auto* pane = window.findChild<QWidget*>(name);
        QList<int> sizes{1, 1};
        sizes[splitterOf(pane)->indexOf(pane)] = readSize(settings, key, designSize);
        splitterOf(pane)->setSizes(sizes);
        rememberSizeWhileShown(pane, sizes[splitterOf(pane)->indexOf(pane)]);
    }
    for (const auto& [key, item] : toolBarItems)
        ui::findAction(&window, item)->setChecked(settings.readBool(section, key, true));
    MustInput = settings.readBool("ForceInpt", "Inpt");
}

void GetWinStatus(const QWidget& window, IniFile& settings)
{
    settings.write(section, "Top", window.y());
    settings.write(section, "Left", window.x());
    settings.write(section, "Width", window.width());
    settings.write(section, "Height", window.height());
    for (const PaneSetting& setting : panes) {
        const auto* pane = window.findChild<QWidget*>(setting.pane);
        settings.write(section, setting.key, pane->isHidden() ? pane->property(shownSize).toInt() : sizeOf(pane));
    }
    for (const auto& [key, item] : toolBarItems)
        settings.write(section, key, ui::findAction(&window, item)->isChecked());
    settings.write("ForceInpt", "Inpt", MustInput);
}

} // namespace orvane::client
