// Which records a rights group covers: its secrecy levels and its classes.
#pragma once

#include "client/core/admin/rights/check_tree.h"
#include "platform/widgets/check_list.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/editors.h"

namespace orvane::client {

class CoveragePane : public QWidget {
public:
    /// The two marks for "all" are columns of the current row of `groups`, and are changed there.
    explicit CoveragePane(ClientDataSet& groups);

    /// Reads and shows what the current group covers.
    void showGroup();

    /// The statements that store the lists that were changed.
    QList<Sql> rewrite() const;

private:
    void InitDocClass();
    void ckMJAllClick(bool all);
    void ckClassCodeAllClick(bool all);
    QStringList readOfGroup(const QString& column, const QString& table) const;

    ClientDataSet& groups_;
    QList<Record> secrecyLevels_;
    bool FMJChanged = false;
    bool FClassChanged = false;

    CheckList* lbMJ = new CheckList("lbMJ", 4);
    TCheckTreeview* tvClass = ui::make<TCheckTreeview>("tvClass");
    /// Departments serve programs outside Orvane: the list stays hidden, and its rows are never rewritten.
    CheckList* lbDepartment = new CheckList("lbDepartment");
};

} // namespace orvane::client
