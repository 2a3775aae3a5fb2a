#include "client/core/admin/rights/menu_rights_pane.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/text_helpers.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/layouts.h"

#include <QMenuBar>

namespace orvane::client {
namespace {

struct Operation {
    const char* caption;
    const char* column;
};

constexpr Operation operations[] = {
    {"可删除信息", "bDelete"},  {"可下载档案文件", "bDownLoad"}, {"可上传档案文件", "bUpLoad"},
    {"可查询归档库", "bDoced"}, {"可查询未归档库", "bUnDoced"},  {"档案管理者", "bIsDocManager"},
    {"编辑图像", "bEditImg"},   {"打印图像", "bPrnImg"},         {"可生成电子相册", "bPhotoBook"},
    {"音视频预览", "bView"},    {"可阅读其它类档案", "bOther"},
};

/// A menu's tag is a multiple of 100, and its items take up to this many numbers above it.
constexpr int tagsOfAMenu = 40;

int tagOf(const QAction* item)
{
    return item->data().toInt();
}

QList<QAction*> grantable(QList<QAction*> items)
{
    items.removeIf([](const QAction* item) { return !item->isVisible() || tagOf(item) <= 0; });
    return items;
}

} // namespace

MenuRightsPane::MenuRightsPane(const QMenuBar& mainMenu, ClientDataSet& groups)
    : groups_(groups)
    , menus_(grantable(mainMenu.actions()))
{
    setLayout(ui::column({"可执行的菜单及其它权限：", ui::grow(lb1, 3), "菜单子项：", ui::grow(lb2, 2)}));
    layout()->setContentsMargins({});
    connect(lb1, &CheckList::currentRowChanged, this, &MenuRightsPane::lb1Click);
    onSignal(lb1, &CheckList::toggled, this, &MenuRightsPane::lb1ClickCheck);
    connect(lb2, &CheckList::toggled, this, &MenuRightsPane::lb2ClickCheck);
}

void MenuRightsPane::GetMenuValue()
{
    FMenuChanged = false;
    FMenuTags.clear();
    for (const Record& row : lookUpAll(Sql("select MenuTag from MenuItem where RightID=?", groups_.value("RightID"))))
        FMenuTags.insert(int(row.integer("MenuTag")));
    Filllb1();
}

QList<Sql> MenuRightsPane::rewrite() const
{
    if (!FMenuChanged)
        return {};
    const QVariant group = groups_.value("RightID");
    QList<Sql> statements{Sql("delete from MenuItem where RightID=?", group)};
    for (const int tag : FMenuTags)
        statements << Sql("insert into MenuItem(RightID,MenuTag) values(?,?)", group, tag);
    return statements;
}

void MenuRightsPane::clearOperations()
{
    for (const Operation& operation : operations)
        groups_.set(operation.column, false);
}

void MenuRightsPane::Filllb1()
{
    lb1->clear();
    lb2->clear();
    for (const QAction* menu : menus_) {
        const auto isInMenu = [menu](int tag) { return tag / 100 == tagOf(menu) / 100; };
        lb1->addEntry(CutAtBracket(menu->text()), std::ranges::any_of(FMenuTags, isInMenu));
    }
    for (const Operation& operation : operations)
        lb1->addEntry(operation.caption, groups_.flag(operation.column));
}

QList<QAction*> MenuRightsPane::itemsOfMenu(int row) const
{
    const QAction* menu = menus_.value(row);
    return menu ? grantable(menu->menu()->actions()) : QList<QAction*>();
}

void MenuRightsPane::lb1Click()
{
    lb2->clear();
    for (const QAction* item : itemsOfMenu(lb1->currentRow()))
        lb2->addEntry(CutAtBracket(item->text()), FMenuTags.contains(tagOf(item)));
}

void MenuRightsPane::lb1ClickCheck(int row, bool checked)
{
    if (row >= menus_.size())
        return groups_.set(operations[row - menus_.size()].column, checked);

    if (checked) {
        for (const QAction* item : itemsOfMenu(row))
            FMenuTags.insert(tagOf(item));
    } else {
        const int menuTag = tagOf(menus_[row]);
        FMenuTags.erase(FMenuTags.upper_bound(menuTag), FMenuTags.upper_bound(menuTag + tagsOfAMenu));
    }
    FMenuChanged = true;
    lb1Click();
}

void MenuRightsPane::lb2ClickCheck(int row, bool checked)
{
    const int tag = tagOf(itemsOfMenu(lb1->currentRow()).at(row));
    if (checked)
        FMenuTags.insert(tag);
    else
        FMenuTags.erase(tag);
    FMenuChanged = true;
    lb1->setChecked(lb1->currentRow(), true);
}

} // namespace orvane::client
