#include "platform/base/text.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace orvane {
namespace {

/// The character at `position`, which takes two code units when it lies outside the basic plane.
QStringView characterAt(QStringView text, qsizetype position)
{
    const bool pair = text[position].isHighSurrogate() && position + 1 < text.size();
    return text.sliced(position, pair ? 2 : 1);
}

/// GB2312 is the part of GB18030 where both bytes are 0xA1 or more, less the cells that later standards filled.
bool isGb2312(const QByteArray& character)
{
    constexpr std::pair<int, int> symbols[] = {
        {0xA1A1, 0xA1FE}, {0xA2B1, 0xA2E2}, {0xA2E5, 0xA2EE}, {0xA2F1, 0xA2FC}, {0xA3A1, 0xA3FE},
        {0xA4A1, 0xA4F3}, {0xA5A1, 0xA5F6}, {0xA6A1, 0xA6B8}, {0xA6C1, 0xA6D8}, {0xA7A1, 0xA7C1},
        {0xA7D1, 0xA7F1}, {0xA8A1, 0xA8BA}, {0xA8C5, 0xA8E9}, {0xA9A4, 0xA9EF},
    };
    if (character.size() != 2 || uchar(character[1]) < 0xA1)
        return false;
    const int code = uchar(character[0]) << 8 | uchar(character[1]);
    if (code == 0xA1A4 || code == 0xA1AA) // readers disagree on the middle dot and the dash
        return false;
    return (code >= 0xB0A1 && code <= 0xD7F9) || (code >= 0xD8A1 && code <= 0xF7FE)
           || std::ranges::any_of(symbols, [code](auto range) { return code >= range.first && code <= range.second; });
}

} // namespace

QByteArray toGb18030(QStringView text)
{
    // Opening a converter costs far more than a short text does. The buffer is ours because a character may
    // take four bytes, which is more than Qt reserves.
    thread_local QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    QByteArray bytes(4 * text.size() + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    bytes.truncate(encoder.appendToBuffer(bytes.data(), text) - bytes.data());
    return bytes;
}

QString fromGb18030(QByteArrayView bytes)
{
    thread_local QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QString fromUtf8OrGb18030(QByteArrayView bytes)
{
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : fromGb18030(bytes);
}

QByteArray toGb2312Markup(QStringView markup)
{
    QByteArray bytes;
    bytes.reserve(markup.size());
    for (qsizetype position = 0; position < markup.size();) {
        const QStringView character = characterAt(markup, position);
        position += character.size();
        if (character[0].unicode() < 0x80)
            bytes += character[0].toLatin1();
        else if (const QByteArray encoded = toGb18030(character); isGb2312(encoded))
            bytes += encoded;
        else
            bytes += "&#" + QByteArray::number(character.toUcs4().first()) + ';';
    }
    return bytes;
}

qsizetype byteLength(QStringView text)
{
    return toGb18030(text).size();
}

QString leftBytes(QStringView text, qsizetype bytes)
{
    qsizetype end = 0;
    while (end < text.size()) {
        const QStringView character = characterAt(text, end);
        bytes -= byteLength(character);
        if (bytes < 0)
            break;
        end += character.size();
    }
    return text.first(end).toString();
}

QString decimalText(double value)
{
    if (value == 0)
        return "0"; // also for the negative zero
    const QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf('e');
    if (e < 0)
        return text;
    const int exponent = text.sliced(e + 1).toInt();
    if (exponent == -5) // Qt turns to an exponent one place earlier than we do
        return (value < 0 ? "-0.0000" : "0.0000") + text.first(e).remove('-').remove('.');
    return text.first(e) + 'E' + QString::number(exponent);
}

QString zeroPadded(qint64 number, int digits)
{
    return QString::number(number).rightJustified(digits, '0');
}

} // namespace orvane
