// A tree with a check box on every node.
#pragma once

#include <QTreeWidget>

namespace orvane::client {

/// When the user checks a node, by mouse or keyboard, all nodes below it are checked too.
class TCheckTreeview : public QTreeWidget {
    Q_OBJECT

public:
    TCheckTreeview();

    /// Parents before their children.
    QList<QTreeWidgetItem*> allNodes();

    static bool IsNodeChecked(const QTreeWidgetItem* node) { return node->checkState(0) == Qt::Checked; }
    void SetNodeChecked(QTreeWidgetItem* node, bool checked);

signals:
    /// The user has changed a check; `SetNodeChecked` is silent.
    void toggled(bool checked);

private:
    void ChkChildNode(const QTreeWidgetItem* node);
};

} // namespace orvane::client
