#include "client/core/common/class_nodes.h"

#include "client/core/common/data_routines.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace orvane::client {

QString GetCodeIndent(const QString& Code)
{
    return QString(2 * Code.count('.'), ' ');
}

QString FormatCodeName(const QString& Code, const QString& Name)
{
    return Name + '(' + Code + ')';
}

QString GetClassNodeCode(const QTreeWidgetItem* Node)
{
    const QString text = Node->text(0);
    const qsizetype bracket = text.indexOf('(');
    return bracket < 0 ? QString() : text.chopped(1).mid(bracket + 1);
}

QString GetClassNodeName(const QTreeWidgetItem* Node)
{
    const QString text = Node->text(0);
    return text.left(std::max<qsizetype>(text.indexOf('('), 0));
}

QString GetClassNodeFullName(const QTreeWidgetItem* Node)
{
    QString name = GetClassNodeName(Node);
    for (const QTreeWidgetItem* above = Node->parent(); above && !GetClassNodeName(above).isEmpty();
         above = above->parent())
        name.prepend(GetClassNodeName(above) + '\\');
    return name;
}

QTreeWidgetItem* FindParentClassNode(QTreeWidgetItem* StartNode, const QString& Code)
{
    const qsizetype lastPoint = Code.lastIndexOf('.');
    if (lastPoint < 0 || !StartNode || !StartNode->treeWidget())
        return nullptr;
    const QString parentCode = Code.first(lastPoint);
    for (QTreeWidgetItemIterator node(StartNode); *node; ++node) {
        if (GetClassNodeCode(*node) == parentCode)
            return *node;
    }
    return nullptr;
}

QList<QTreeWidgetItem*> addClassNodes(QTreeWidgetItem* root, const QString& classView)
{
    QList<QTreeWidgetItem*> nodes;
    for (const Record& row : lookUpAll(Sql("select ClassCode,ClassName from " + classView))) {
        const QString code = row.text("ClassCode");
        const bool atTop = nodes.isEmpty() || !code.contains('.');
        if (QTreeWidgetItem* parent = atTop ? root : FindParentClassNode(nodes.first(), code))
            nodes << new QTreeWidgetItem(parent, {FormatCodeName(code, row.text("ClassName"))});
    }
    return nodes;
}

} // namespace orvane::client
