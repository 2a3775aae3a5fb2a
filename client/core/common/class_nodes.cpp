#include "client/core/common/class_nodes.h"

#include "client/core/common/data_routines.h"

#include <QTreeWidget>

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

QList<QTreeWidgetItem*> addClassNodes(QTreeWidgetItem* root, const QString& classView, Orphans orphans)
{
    QList<QTreeWidgetItem*> nodes;
    QHash<QString, QTreeWidgetItem*> nodeOfCode;
    const auto FindParentClassNode = [&](const QString& code) -> QTreeWidgetItem* {
        const qsizetype lastPoint = code.lastIndexOf('.');
        if (lastPoint < 0 || nodes.isEmpty())
            return root;
        return nodeOfCode.value(code.first(lastPoint), orphans == Orphans::AtTop ? root : nullptr);
    };

    for (const Record& row : lookUpAll(Sql("select ClassCode,ClassName from " + classView))) {
        const QString code = row.text("ClassCode");
        if (QTreeWidgetItem* parent = FindParentClassNode(code)) {
            nodes << new QTreeWidgetItem(parent, {FormatCodeName(code, row.text("ClassName"))});
            nodeOfCode.insert(code, nodes.last());
        }
    }
    return nodes;
}

} // namespace orvane::client
