#include "client/core/admin/rights/check_tree.h"

namespace orvane::client {

TCheckTreeview::TCheckTreeview()
{
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](const QTreeWidgetItem* node) {
        if (IsNodeChecked(node))
            ChkChildNode(node);
        emit toggled(IsNodeChecked(node));
    });
}

QList<QTreeWidgetItem*> TCheckTreeview::allNodes()
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator node(this); *node; ++node)
        nodes << *node;
    return nodes;
}

void TCheckTreeview::SetNodeChecked(QTreeWidgetItem* node, bool checked)
{
    const QSignalBlocker silent(this);
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckTreeview::ChkChildNode(const QTreeWidgetItem* node)
{
    for (int index = 0; index < node->childCount(); ++index) {
        SetNodeChecked(node->child(index), true);
        ChkChildNode(node->child(index));
    }
}

} // namespace orvane::client
