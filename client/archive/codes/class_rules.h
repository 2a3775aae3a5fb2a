// Which nodes of an edited class tree are classes that can be stored.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QTreeWidget;

namespace orvane::client {

/// The parent's code, a point, and at least one more character, with no further point.
bool isChildCode(const QString& code, const QString& parentCode);

struct ArchiveClass {
    QString code;
    QString name;
    QString fullName;
};

/// Parents first. A node is left out when it lacks a code or a name, when its code ends in a point, is no child code
/// of its parent's, came before or is among `takenCodes`, and when its parent is left out.
QList<ArchiveClass> validClasses(QTreeWidget& tree, const QSet<QString>& takenCodes);

} // namespace orvane::client
