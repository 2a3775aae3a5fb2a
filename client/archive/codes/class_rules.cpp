#include "client/archive/codes/class_rules.h"

#include "client/core/common/class_nodes.h"

#include <QTreeWidget>

namespace orvane::client {

bool isChildCode(const QString& code, const QString& parentCode)
{
    const QString prefix = parentCode + '.';
    return code.startsWith(prefix) && code.size() > prefix.size() && !code.sliced(prefix.size()).contains('.');
}

QList<ArchiveClass> validClasses(QTreeWidget& tree, const QSet<QString>& takenCodes)
{
    QList<ArchiveClass> classes;
    QSet<QString> codes;
    for (QTreeWidgetItemIterator node(&tree); *node; ++node) {
        const ArchiveClass found{GetClassNodeCode(*node), GetClassNodeName(*node), GetClassNodeFullName(*node)};
        const bool complete = !found.code.isEmpty() && !found.name.isEmpty() && !found.code.endsWith('.');
        const bool unique = !codes.contains(found.code) && !takenCodes.contains(found.code);
        const QTreeWidgetItem* parent = (*node)->parent();
        const bool placed =
            !parent || (codes.contains(GetClassNodeCode(parent)) && isChildCode(found.code, GetClassNodeCode(parent)));
        if (complete && unique && placed) {
            classes << found;
            codes << found.code;
        }
    }
    return classes;
}

} // namespace orvane::client
