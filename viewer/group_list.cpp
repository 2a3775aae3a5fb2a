#include "viewer/group_list.h"

namespace orvane::viewer {
namespace {

constexpr auto pageStart = R"(<HTML><HEAD>
<META charset=gb_2312-80">
<style>
a:active {font-size:10pt; color:#666666; cursor: hand; text-decoration: none}
a:hover {font-size:10pt; color:#666666;  cursor: hand; text-decoration: underline}
a:link {font-size:10pt;  color:#0000ff;  text-decoration: none }
a:visited {font-size:10pt; color:#cc3300;  text-decoration: none}
</style>
</HEAD>
<BODY LINK="#0000ff" VLINK="#800080">
)";

// The view would drop a blank at the start of a line.
constexpr auto blankTitle = "<span style=\"white-space: pre\">\u3000</span>";

} // namespace

QString groupListHtml(const QList<GroupEntry>& groups)
{
    if (groups.isEmpty())
        return {};
    QString html = pageStart;
    for (const GroupEntry& group : groups) {
        const QString title = group.text.isEmpty() ? blankTitle : group.text.first().toHtmlEscaped();
        html += "<a href=\"" + QUrl::toPercentEncoding(group.id) + "\">\n";
        html += title + QString("(%1幅)\n</a><BR>\n").arg(group.photos);
    }
    return html + "</BODY></HTML>";
}

QString groupOfLink(const QUrl& link)
{
    return QUrl::fromPercentEncoding(link.toEncoded());
}

} // namespace orvane::viewer
