// The list of an album's groups as a page of links.
#pragma once

#include <QUrl>

namespace orvane::viewer {

struct GroupEntry {
    QString id;
    QStringList text; ///< its first line is the title
    qsizetype photos = 0;
};

/// Empty when there is no group.
QString groupListHtml(const QList<GroupEntry>& groups);

/// The id of the group that a link of the page stands for.
QString groupOfLink(const QUrl& link);

} // namespace orvane::viewer
