#include "client/core/admin/rights/coverage_pane.h"

#include "client/core/common/class_nodes.h"
#include "client/core/common/data_routines.h"
#include "platform/widgets/application.h"
#include "platform/widgets/layouts.h"

namespace orvane::client {

CoveragePane::CoveragePane(ClientDataSet& groups)
    : groups_(groups)
    , secrecyLevels_(lookUpAll("select ID,Name from DocSecret order by ID"))
{
    auto* ckMJAll = new DataCheckBox("ckMJAll", "所有密级", {groups_, "SecretAll"});
    auto* ckClassCodeAll = new DataCheckBox("ckClassCodeAll", "所有类别", {groups_, "ClassCodeAll"});
    QWidget* departments = ui::panel("PanelDepartment", ui::column({"可审批的网络申请部门：", lbDepartment}));
    setLayout(ui::column({
        ui::row({ui::label("LabelMJ", "密级"), ui::stretch(), ckMJAll}),
        lbMJ,
        ui::row({ui::label("LabelClass", "分类"), ui::stretch(), ckClassCodeAll}),
        ui::grow(tvClass),
        departments,
    }));
    layout()->setContentsMargins({});
    lbMJ->setMaximumHeight(4 * fontMetrics().height());
    departments->hide();

    InitDocClass();
    for (const Record& level : secrecyLevels_)
        lbMJ->addEntry(level.text("Name"));
    lbDepartment->setItems(lookUpTexts("select Name from StaffDepartment"));

    connect(ckMJAll, &QCheckBox::clicked, this, &CoveragePane::ckMJAllClick);
    connect(ckClassCodeAll, &QCheckBox::clicked, this, &CoveragePane::ckClassCodeAllClick);
    onSignal(lbMJ, &CheckList::toggled, this, [this] {
        FMJChanged = true;
        groups_.set("SecretAll", false);
    });
    onSignal(tvClass, &TCheckTreeview::toggled, this, [this](bool checked) {
        FClassChanged = true;
        if (!checked)
            groups_.set("ClassCodeAll", false);
    });
}

void CoveragePane::InitDocClass()
{
    for (const ClassKind& kind : classKinds) {
        auto* root = new QTreeWidgetItem(tvClass, {kind.caption});
        root->setIcon(0, themeIcon(kind.icon));
        for (QTreeWidgetItem* node : addClassNodes(root, kind.view))
            node->setIcon(0, themeIcon("folder"));
        root->setExpanded(true);
    }
}

QStringList CoveragePane::readOfGroup(const QString& column, const QString& table) const
{
    return lookUpTexts(Sql("select " + column + " from " + table + " where RightID=?", groups_.value("RightID")));
}

void CoveragePane::showGroup()
{
    FMJChanged = FClassChanged = false;
    if (groups_.flag("SecretAll"))
        lbMJ->setAllChecked(true);
    else
        lbMJ->setCheckedTexts(readOfGroup("SecretName", "RightMJInpt"));

    const bool allClasses = groups_.flag("ClassCodeAll");
    const QStringList codes = allClasses ? QStringList() : readOfGroup("ClassCode", "RightClassCode");
    for (QTreeWidgetItem* node : tvClass->allNodes())
        tvClass->SetNodeChecked(node, allClasses || codes.contains(GetClassNodeCode(node)));

    lbDepartment->setCheckedTexts(readOfGroup("DepartmentName", "RightDepartmentInpt"));
}

// Clearing a mark changes no entry, and from then on the entries that are checked are what counts.
void CoveragePane::ckMJAllClick(bool all)
{
    if (all)
        lbMJ->setAllChecked(true);
    else
        FMJChanged = true;
}

void CoveragePane::ckClassCodeAllClick(bool all)
{
    if (!all) {
        FClassChanged = true;
        return;
    }
    for (QTreeWidgetItem* node : tvClass->allNodes())
        tvClass->SetNodeChecked(node, true);
}

QList<Sql> CoveragePane::rewrite() const
{
    const QVariant group = groups_.value("RightID");
    QList<Sql> statements;
    if (FMJChanged) {
        statements << Sql("delete from RightMJ where RightID=?", group);
        for (int row = 0; row < secrecyLevels_.size(); ++row) {
            if (lbMJ->isChecked(row))
                statements << Sql("insert into RightMJ(RightID,SecretID) values(?,?)", group,
                                  secrecyLevels_[row].value("ID"));
        }
    }
    if (FClassChanged) {
        statements << Sql("delete from RightClassCode where RightID=?", group);
        for (const QTreeWidgetItem* node : tvClass->allNodes()) {
            if (const QString code = GetClassNodeCode(node); !code.isEmpty() && TCheckTreeview::IsNodeChecked(node))
                statements << Sql("insert into RightClassCode(RightID,ClassCode) values(?,?)", group, code);
        }
    }
    return statements;
}

} // namespace orvane::client
