#include "client/archive/printing/line_splitting.h"

#include "platform/base/text.h"

#include <QRegularExpression>

namespace orvane::client {

namespace {

/// `endsLine` gets the bytes gathered so far and the text that follows them.
QStringList split(const QString& unbroken, const auto& endsLine)
{
    const QString text = withoutLineBreaks(unbroken);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = 1; end <= text.size(); ++end) {
        if (text[end - 1].isHighSurrogate() && end < text.size())
            continue;
        const QString line = text.mid(start, end - start);
        if (end == text.size() || endsLine(byteLength(line), QStringView(text).mid(end))) {
            lines.append(line.trimmed());
            start = end;
        }
    }
    lines.removeAll(QString());
    return lines;
}

} // namespace

QString withoutLineBreaks(QString text)
{
    static const QRegularExpression breaks("[\r\n\t]+");
    return text.replace(breaks, " ");
}

QStringList SepStr(const QString& text, int bytes)
{
    return split(text, [bytes](qsizetype gathered, QStringView) { return gathered >= bytes; });
}

QStringList SepName(const QString& text)
{
    return split(text, [](qsizetype gathered, QStringView rest) {
        return gathered >= 8 || (gathered == 6 && rest.startsWith(' '));
    });
}

} // namespace orvane::client
