#include "server/log.h"

#include <QDateTime>

#include <cstdio>

namespace orvane::server {

void logLine(const QString& text)
{
    constexpr qsizetype longest = 1000;
    QString line = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss ") + text.left(longest);
    std::ranges::replace_if(
        line, [](QChar character) { return character.category() == QChar::Other_Control; }, ' ');
    std::fputs((line + '\n').toUtf8().constData(), stderr);
}

} // namespace orvane::server
