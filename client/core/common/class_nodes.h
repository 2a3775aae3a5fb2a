// Classes in trees and lists. A code is dotted, as "01.02", and a class is shown as "风景(01.02)".
#pragma once

#include <QList>
#include <QString>

class QTreeWidgetItem;

namespace orvane::client {

/// Two blanks for each level below the top.
QString GetCodeIndent(const QString& Code);
QString FormatCodeName(const QString& Code, const QString& Name);

/// Both are empty for a node whose text has no "(".
QString GetClassNodeCode(const QTreeWidgetItem* Node);
QString GetClassNodeName(const QTreeWidgetItem* Node);

/// The names from the top class down to the node's, joined by "\".
QString GetClassNodeFullName(const QTreeWidgetItem* Node);

/// The node of the code's parent class, searched from `StartNode` to the end of its tree; null when there is none.
QTreeWidgetItem* FindParentClassNode(QTreeWidgetItem* StartNode, const QString& Code);

/// Adds the classes of a class view below `root`, nested by their codes, and gives the new nodes. A class whose parent
/// is missing is left out, unless it is the first. Throws when the view cannot be read.
QList<QTreeWidgetItem*> addClassNodes(QTreeWidgetItem* root, const QString& classView);

} // namespace orvane::client
