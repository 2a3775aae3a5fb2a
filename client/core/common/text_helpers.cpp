#include "client/core/common/text_helpers.h"

#include "platform/base/text.h"

namespace orvane::client {
namespace {

char HexPairToByte(QStringView pair)
{
    const auto valueOf = [](QChar digit) {
        return std::max<qsizetype>(QStringView(u"0123456789ABCDEF").indexOf(digit), 0);
    };
    return char(16 * valueOf(pair[0]) + valueOf(pair[1]));
}

} // namespace

QByteArray XorStr(QByteArray Text, const QByteArray& Key)
{
    for (qsizetype position = 0; position < Text.size() && !Key.isEmpty(); ++position)
        Text[position] = char(Text[position] ^ Key[position % Key.size()]);
    return Text;
}

QString StrToHexStr(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray HexStrToStr(const QString& text)
{
    const QString digits = text.toUpper();
    QByteArray bytes;
    for (qsizetype position = 0; position + 1 < digits.size(); position += 2)
        bytes += HexPairToByte(QStringView(digits).sliced(position, 2));
    return bytes;
}

QString CopyMbcs(const QString& text, int bytes)
{
    qsizetype end = leftBytes(text, bytes - 1).size();
    if (end < text.size())
        end += text[end].isHighSurrogate() ? 2 : 1;
    return text.left(end);
}

QString CutAtBracket(const QString& text)
{
    return text.left(std::max<qsizetype>(text.indexOf('['), 0));
}

QStringList SplitToList(const QString& text)
{
    QStringList parts = text.toUpper().split(',');
    if (parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

} // namespace orvane::client
