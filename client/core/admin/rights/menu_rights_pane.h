// What a rights group may do: the menus with their items, and after them the operation rights.
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/widgets/check_list.h"

#include <set>

class QMenuBar;

namespace orvane::client {

/// Only what the main window shows now is offered, so that administrators grant from what they hold.
class MenuRightsPane : public QWidget {
public:
    /// The operation rights are columns of the current row of `groups`, and are changed there.
    MenuRightsPane(const QMenuBar& mainMenu, ClientDataSet& groups);

    /// Reads and shows the rights of the current group.
    void GetMenuValue();

    /// The statements that store the menu rights; none when they were not changed.
    QList<Sql> rewrite() const;

    /// Gives a new group none of the operation rights.
    void clearOperations();

private:
    void Filllb1();
    void lb1Click();
    void lb1ClickCheck(int row, bool checked);
    void lb2ClickCheck(int row, bool checked);
    QList<QAction*> itemsOfMenu(int row) const;

    ClientDataSet& groups_;
    QList<QAction*> menus_;
    std::set<int> FMenuTags;
    bool FMenuChanged = false;

    CheckList* lb1 = new CheckList("lb1", 3);
    CheckList* lb2 = new CheckList("lb2", 3);
};

} // namespace orvane::client
