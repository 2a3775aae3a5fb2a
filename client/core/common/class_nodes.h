// Classes in trees and lists. A code is dotted, as "01.02", and a class is shown as "风景(01.02)".
#pragma once

#include <QList>
#include <QString>

class QTreeWidgetItem;

namespace orvane::client {

/// Each kind of archive has a class tree of its own.
struct ClassKind {
    const char* letter;
    const char* view;
    const char* caption;
    const char* icon;
};

inline constexpr ClassKind classKinds[] = {
    {"P", "DocClassPhoto", "照片档案", "folder-pictures"},
    {"V", "DocClassVideo", "视频档案", "folder-videos"},
    {"A", "DocClassAudio", "音频档案", "folder-sound"},
    {"O", "DocClassOther", "其它档案", "folder-documents"},
};

/// Two blanks for each level below the top.
QString GetCodeIndent(const QString& Code);
QString FormatCodeName(const QString& Code, const QString& Name);

/// Both are empty for a node whose text has no "(".
QString GetClassNodeCode(const QTreeWidgetItem* Node);
QString GetClassNodeName(const QTreeWidgetItem* Node);

/// The names from the top class down to the node's, joined by "\".
QString GetClassNodeFullName(const QTreeWidgetItem* Node);

/// What becomes of a class whose parent is missing. The first class always stands at the top.
enum class Orphans { LeftOut, AtTop };

/// Adds the classes of a class view below `root`, nested by their codes, and gives the new nodes. Throws when the view
/// cannot be read.
QList<QTreeWidgetItem*> addClassNodes(QTreeWidgetItem* root, const QString& classView,
                                      Orphans orphans = Orphans::LeftOut);

} // namespace orvane::client
