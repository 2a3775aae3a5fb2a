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

    // The selected node stays selected: found again by its value when it was rebuilt, and without `nodeChosen`.

    /// After the photo classes were changed.
    void refillClasses();
    /// After the groups were changed.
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
    /// The selected node's record when it lies below `parent`.
    std::optional<TNodeRec> chosenBelow(const QTreeWidgetItem* parent) const;
    /// Gives whether a node below `parent` had the value of the one that was chosen.
    bool selectAgain(QTreeWidgetItem* parent, const std::optional<TNodeRec>& chosen);

    QTreeWidgetItem* archivedPhotos_ = nullptr;
    QTreeWidgetItem* otherPhotos_ = nullptr;
    QTreeWidgetItem* groups_ = nullptr;
    QTreeWidgetItem* volumes_ = nullptr;
    QTreeWidgetItem* chosen_ = nullptr;
};

} // namespace orvane::client
