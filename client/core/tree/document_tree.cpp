#include "client/core/tree/document_tree.h"

#include "client/core/common/class_nodes.h"
#include "client/core/common/data_routines.h"
#include "client/core/common/globals.h"
#include "client/core/data/data_module.h"
#include "platform/widgets/application.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/commands.h"

#include <QHeaderView>

namespace orvane::client {
namespace {

void setUp(QTreeWidgetItem* node, const QString& icon, const std::optional<TNodeRec>& record)
{
    constexpr int iconSize = 22;
    QIcon images(themeIcon(icon).pixmap(iconSize));
    images.addPixmap(themeIcon("folder-open").pixmap(iconSize), QIcon::Selected);
    node->setIcon(0, images);
    if (record)
        node->setData(0, Qt::UserRole, QVariant::fromValue(*record));
}

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, const QString& icon,
                         const std::optional<TNodeRec>& record = {})
{
    auto* node = new QTreeWidgetItem(parent, {text});
    setUp(node, icon, record);
    return node;
}

std::optional<TNodeRec> recordOf(const QTreeWidgetItem* node)
{
    const QVariant record = node ? node->data(0, Qt::UserRole) : QVariant();
    return record.isValid() ? std::optional(record.value<TNodeRec>()) : std::nullopt;
}

qint64 GetIsDocedID()
{
    Record status;
    runCommand([&] { status = lookUp(Sql("select ID from DocStatus where Name=?", ArchivedStatus)); });
    return status.isNull("ID") ? -1 : status.integer("ID");
}

void addClasses(QTreeWidgetItem* photos)
{
    const Sql status = recordOf(photos)->StatusCond;
    for (QTreeWidgetItem* node : addClassNodes(photos, "DocClassPhoto"))
        setUp(node, "folder", TNodeRec{GetClassNodeCode(node), "ClassCode", status, PhotoDocType});
}

void addYears(QTreeWidgetItem* groups)
{
    addNode(groups, "全部组", "view-calendar", TNodeRec{{}, "YearNum", {}, {}});
    for (const QString& year : lookUpTexts("select distinct YearNum from DocGroup Order by YearNum desc")) {
        if (!year.isEmpty())
            addNode(groups, year, "view-calendar", TNodeRec{year, "YearNum", {}, {}});
    }
}

} // namespace

Sql GetNodeSQL(const TNodeRec& node)
{
    if (node.NodeValue.isEmpty() || node.FieldName.isEmpty())
        return node.StatusCond;
    const QString column = node.FieldName == "ClassCode"
                               ? QString("left(ClassCode,%1)").arg(node.NodeValue.toUcs4().size())
                               : node.FieldName;
    const Sql value = equals(column, node.NodeValue);
    return node.StatusCond.isEmpty() ? value : value + " and " + node.StatusCond;
}

DocumentTree::DocumentTree()
{
    setObjectName("DocTree");
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIndentation(14);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents); // a long name scrolls
    onSignal(this, &QTreeWidget::itemSelectionChanged, this, &DocumentTree::DocTreeChange);
}

void DocumentTree::InitDocTree()
{
    dm().FDocedStatusID = GetIsDocedID();
    const Sql archived("StatusID=?", dm().FDocedStatusID);
    const Sql other("StatusID<>?", dm().FDocedStatusID);

    auto* archivedStore = addNode(invisibleRootItem(), "归档库", "folder-locked", TNodeRec{{}, {}, archived, {}});
    archivedPhotos_ =
        addNode(archivedStore, "归档库照片", "folder-pictures", TNodeRec{PhotoDocType, "DocType", archived, {}});
    groups_ = addNode(archivedStore, "图片组", "folder-image-people");
    volumes_ = addNode(archivedStore, "案卷", "folder-documents");
    addNode(volumes_, "照片卷", "folder-pictures", TNodeRec{"P", "DocmType", {}, PhotoDocType});

    auto* otherStore = addNode(invisibleRootItem(), "未归档库", "folder-yellow", TNodeRec{{}, {}, other, {}});
    otherPhotos_ = addNode(otherStore, "未归档照片", "folder-pictures", TNodeRec{PhotoDocType, "DocType", other, {}});

    refillClasses();
    refillGroups();
    archivedStore->setExpanded(true);
    otherStore->setExpanded(true);
}

void DocumentTree::refillClasses()
{
    // The search for a parent class runs on to the end of the tree, and must not meet the other store's old nodes.
    const std::optional<TNodeRec> chosenOther = chosenBelow(otherPhotos_);
    clearChildren(otherPhotos_);
    FillNodeChildren(archivedPhotos_, addClasses);
    FillNodeChildren(otherPhotos_, addClasses);
    selectAgain(otherPhotos_, chosenOther);
}

void DocumentTree::refillGroups()
{
    FillNodeChildren(groups_, addYears);
}

void DocumentTree::FillNodeChildren(QTreeWidgetItem* parent, void (*addChildren)(QTreeWidgetItem*))
{
    const bool wasExpanded = parent->isExpanded();
    const std::optional<TNodeRec> chosen = chosenBelow(parent);
    clearChildren(parent);
    runCommand([&] {
        const BusyCursor busy;
        addChildren(parent);
    });
    if (wasExpanded)
        expandRecursively(indexFromItem(parent));
    selectAgain(parent, chosen);
}

void DocumentTree::clearChildren(QTreeWidgetItem* parent)
{
    if (chosenBelow(parent))
        selectQuietly(nullptr);
    qDeleteAll(parent->takeChildren());
}

std::optional<TNodeRec> DocumentTree::chosenBelow(const QTreeWidgetItem* parent) const
{
    for (const QTreeWidgetItem* node = chosen_ ? chosen_->parent() : nullptr; node; node = node->parent()) {
        if (node == parent)
            return recordOf(chosen_);
    }
    return std::nullopt;
}

bool DocumentTree::selectAgain(QTreeWidgetItem* parent, const std::optional<TNodeRec>& chosen)
{
    for (int index = 0; chosen && index < parent->childCount(); ++index) {
        QTreeWidgetItem* node = parent->child(index);
        const std::optional<TNodeRec> record = recordOf(node);
        if (record && record->FieldName == chosen->FieldName && record->NodeValue == chosen->NodeValue) {
            selectQuietly(node);
            return true;
        }
        if (selectAgain(node, chosen))
            return true;
    }
    return false;
}

QTreeWidgetItem* DocumentTree::GetNode(const QString& text) const
{
    return findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

void DocumentTree::selectVolumeType()
{
    volumes_->setExpanded(true);
    setCurrentItem(volumes_->child(0));
}

void DocumentTree::selectNewestYear()
{
    groups_->setExpanded(true);
    setCurrentItem(groups_->child(groups_->childCount() > 1 ? 1 : 0));
}

void DocumentTree::DocTreeChange()
{
    QTreeWidgetItem* node = selectedItems().value(0);
    if (node == chosen_)
        return;
    const std::optional<TNodeRec> record = recordOf(node);
    if (record && !runCommand([] { dm().SaveAllData(); }))
        return selectQuietly(chosen_);
    selectQuietly(node);
    if (record)
        nodeChosen.raise(*record);
}

void DocumentTree::selectQuietly(QTreeWidgetItem* node)
{
    chosen_ = node;
    dm().selectedNode = recordOf(node).value_or(TNodeRec());
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
}

} // namespace orvane::client
