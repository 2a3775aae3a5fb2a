#include "platform/office/layout.h"

namespace orvane::office {

QList<int> sharedWidths(const QList<Column>& columns, int total)
{
    double sum = 0;
    for (const Column& column : columns)
        sum += column.width;

    QList<int> widths;
    for (const Column& column : columns)
        widths << qRound(sum > 0 ? total * (column.width / sum) : double(total) / columns.size());
    return widths;
}

QString cellText(QString text)
{
    if (text.contains('\r'))
        text.replace("\r\n", "\n").replace('\r', '\n');
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace orvane::office
