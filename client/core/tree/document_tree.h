// The tree with which the user chooses what the lists show: the two stores with their classes, volumes and groups.
#pragma once

#include "client/core/data/node_rec.h"
#include "platform/base/event.h"

#include <QTreeWidget>

namespace orvane::client {

/// The condition of the rows that a node selects; empty for all.
Sql GetNodeSQL(const TNodeRec& node);

/// Keeps `selectedNode` and `FDocedStatusID` of the data module. Pending edits are saved before another node is
/// selected; when the user chooses to stay with them, so does the selection.
class DocumentTree : public QTreeWidget {
public:
    DocumentTree();

    /// Builds all nodes. A query that fails is shown and leaves its node without children.
    void InitDocTree();

    /// After the photo classes were changed. No node is selected afterwards.
    void refillClasses();
    /// After the groups were changed. A year stays selected, without `nodeChosen`; any other node does not.
    void refillGroups();

    /// The first node with this text, or null.
    QTreeWidgetItem* GetNode(const QString& text) const;

    void selectVolumeType();
    /// Selects the node of all groups when there is no year.
    void selectNewestYear();

    /// The user selected a node that carries a record, which is any but "图片组" and "案卷".
    Event<const TNodeRec&> nodeChosen;

private:
    void DocTreeChange();
    void selectQuietly(QTreeWidgetItem* node);
    void FillNodeChildren(QTreeWidgetItem* parent, void (*addChildren)(QTreeWidgetItem*));
    void clearChildren(QTreeWidgetItem* parent);

    QTreeWidgetItem* archivedPhotos_ = nullptr;
    QTreeWidgetItem* otherPhotos_ = nullptr;
    QTreeWidgetItem* groups_ = nullptr;
    QTreeWidgetItem* volumes_ = nullptr;
    QTreeWidgetItem* chosen_ = nullptr;
};

} // namespace orvane::client
