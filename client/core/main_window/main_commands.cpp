#include "client/core/main_window/main_commands.h"

#include "client/core/common/data_routines.h"
#include "client/core/main_window/menu_tables.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/wrapping_tool_bar.h"

#include <QMainWindow>
#include <QMenuBar>

namespace orvane::client {
namespace {

constexpr const char* hiddenAtStart[] = {"ItemPrnAllPhotoVolPrn", "ItemDocmToolBar", "ItemEditImg", "C1"};
constexpr const char* needPrintRight[] = {"ItemPrnAllImgPrn", "ItemPrnAllThumbNailPrn", "ItemPrnCurStdPrn"};
constexpr const char* needAlbumRight[] = {"ItemSaveOutDoc", "ItemAlbumDoc"};

const QHash<QString, QString> dropDownMenus = {
    {"ItemBump", "PopupMenu1"}, {"ItemPrn", "PopupMenuPrn"}, {"ItemOutPut", "PopupMenu2"}};

const ListCommandTable& tableOf(QryType list)
{
    return list == QryType::Records ? recordCommands : list == QryType::Volumes ? volumeCommands : groupCommands;
}

int tagOf(const QAction* item)
{
    return item->data().toInt();
}

/// A second entry for a command, under another caption.
QAction* alias(QWidget* owner, const QString& name, const QString& caption, QAction* item)
{
    QAction* entry = ui::action(owner, {name, caption, {item, &QAction::trigger}});
    entry->setEnabled(item->isEnabled());
    QObject::connect(item, &QAction::enabledChanged, entry, &QAction::setEnabled);
    return entry;
}

bool leadsTo(const QList<QAction*>& entries, const QAction* item)
{
    return std::ranges::any_of(entries, [item](QAction* entry) {
        return entry->isVisible() && (entry == item || (entry->menu() && leadsTo(entry->menu()->actions(), item)));
    });
}

} // namespace

MainCommands::MainCommands(QMainWindow& window)
    : window_(window)
{
    window_.menuBar()->setObjectName("MainMenu1");
    ui::fill(window_.menuBar(), &window_, mainMenuEntries());
    for (const char* item : hiddenAtStart)
        action(item)->setVisible(false);
}

void MainCommands::attach(const QString& item, Command command) const
{
    onClick(action(item), std::move(command));
}

bool MainCommands::isOffered(const QString& item) const
{
    return leadsTo(topItems(), action(item));
}

void MainCommands::run(const QString& item) const
{
    if (isOffered(item) && action(item)->isEnabled())
        action(item)->trigger();
}

QAction* MainCommands::action(const QString& item) const
{
    return ui::findAction(&window_, item);
}

QList<QAction*> MainCommands::topItems() const
{
    return window_.menuBar()->actions();
}

QList<QAction*> MainCommands::taggedItems() const
{
    QList<QAction*> items;
    for (const QAction* top : topItems()) {
        if (tagOf(top) > 0)
            std::ranges::copy_if(top->menu()->actions(), std::back_inserter(items), tagOf);
    }
    return items;
}

WrappingToolBar* MainCommands::makeToolBar(QryType list) const
{
    const QList<QAction*> items = taggedItems();
    auto* bar = new WrappingToolBar(tableOf(list).toolBar);
    for (const ButtonEntry& entry : tableOf(list).buttons) {
        QAction* item = *std::ranges::find(items, entry.tag, tagOf);
        item->setIconText(entry.caption);
        item->setToolTip(entry.hint);
        QToolButton* button = bar->addButton(entry.name, item);
        if (item->menu())
            button->setMenu(makeDropDown(item));
    }
    return bar;
}

QMenu* MainCommands::makeDropDown(QAction* item) const
{
    auto* menu = ui::make<QMenu>(dropDownMenus.value(item->objectName()), &window_);
    for (QAction* entry : item->menu()->actions()) {
        const bool renamed = entry->objectName() == "ItemPrnCurStdPrn";
        menu->addAction(renamed ? alias(menu, "ItemPrnCurStd", "打印当前记录标准照[&D]", entry) : entry);
    }
    return menu;
}

QMenu* MainCommands::makePopupMenu(QryType list) const
{
    auto* menu = ui::make<QMenu>(tableOf(list).popupMenu, &window_);
    menu->addActions(action(tableOf(list).menu)->menu()->actions());
    return menu;
}

void MainCommands::SetUserMenuRight(qint64 StaffID) const
{
    QSet<int> granted;
    runCommand([&] {
        for (const Record& right : lookUpAll(Sql("select MenuTag from StaffRightMenu where StaffID=?", StaffID)))
            granted << int(right.integer("MenuTag"));
    });
    for (QAction* item : taggedItems())
        item->setVisible(granted.contains(tagOf(item)));
    for (const char* item : needAlbumRight)
        action(item)->setVisible(LoginUser.bPhotoBook);
}

void MainCommands::DisSomeBtn(QryType list) const
{
    for (const char* item : tableOf(list).needRows)
        action(item)->setEnabled(false);
}

void MainCommands::EnbSomeBtn(QryType list) const
{
    for (const std::string_view item : tableOf(list).needRows) {
        const bool printsImages = std::ranges::count(needPrintRight, item) > 0;
        action(item.data())->setEnabled(!printsImages || LoginUser.bPrnImg);
    }
}

} // namespace orvane::client
