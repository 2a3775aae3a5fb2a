#include "platform/base/dates.h"

#include <QRegularExpression>

namespace orvane {

QString dateText(QDate date)
{
    return date.toString(u"yyyy.MM.dd");
}

QString dateTimeText(const QDateTime& moment)
{
    return moment.time() == QTime(0, 0) ? dateText(moment.date()) : moment.toString(u"yyyy.MM.dd HH:mm:ss");
}

std::optional<QDate> parseDate(const QString& text, QDate today)
{
    static const QRegularExpression form(R"(^\s*(\d{1,4})[-./](\d{1,2})[-./](\d{1,2})\s*$)");
    const QRegularExpressionMatch parts = form.match(text);
    if (!parts.hasMatch())
        return std::nullopt;

    int year = parts.capturedView(1).toInt();
    if (parts.capturedLength(1) <= 2) {
        const int firstYear = today.year() - 70;
        year = firstYear + (year - firstYear % 100 + 100) % 100;
    }
    const QDate date(year, parts.capturedView(2).toInt(), parts.capturedView(3).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    static const QRegularExpression form(R"(^\s*([-./\d]+)(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?)?\s*$)");
    const QRegularExpressionMatch parts = form.match(text);
    const std::optional<QDate> date = parseDate(parts.captured(1));
    const QTime time(parts.capturedView(2).toInt(), parts.capturedView(3).toInt(), parts.capturedView(4).toInt());
    if (!date || !time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

} // namespace orvane
