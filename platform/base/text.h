// Text in the GB18030 code page, and numbers as text.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvane {

QByteArray toGb18030(QStringView text);
QString fromGb18030(QByteArrayView bytes);

/// For bytes that do not say how they are encoded: UTF-8 where they are that, else GB18030.
QString fromUtf8OrGb18030(QByteArrayView bytes);

/// XML or HTML as the bytes of a document declared "gb2312": other characters become character references.
QByteArray toGb2312Markup(QStringView markup);

/// The length of the text in GB18030.
qsizetype byteLength(QStringView text);

/// The longest beginning of the text, in whole characters, that takes at most `bytes` bytes in GB18030.
QString leftBytes(QStringView text, qsizetype bytes);

/// The general decimal form: at most 15 significant digits, no trailing zeros, a point as the separator. Only
/// a value below 0.00001 in size, or with more than 15 digits before the point, gets an exponent.
QString decimalText(double value);

/// The number with zeros in front up to `digits` digits; a longer number stays whole.
QString zeroPadded(qint64 number, int digits);

inline bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace orvane
