#include "imagemeta/raw_values.h"

namespace orvane::imagemeta {

quint8 GetHexByteAt(QStringView list, int index)
{
    const auto digitAt = [list](qsizetype position) {
        return position >= 0 && position < list.size() ? list.sliced(position, 1).toInt(nullptr, 16) : 0;
    };
    return digitAt(3 * index - 3) * 16 + digitAt(3 * index - 2);
}

Rational SplitRational(QStringView text)
{
    const qsizetype slash = text.indexOf('/');
    if (slash < 1)
        return {};
    return {text.first(slash).toInt(), text.sliced(slash + 1).toInt()};
}

QString StripCtrlChars(QString text)
{
    return text.removeIf([](QChar character) { return character.unicode() < 32; });
}

QString fixedText(double value, int decimals)
{
    const QString text = QString::number(value, 'f', decimals);
    return text.toDouble() == 0 ? QString::number(0.0, 'f', decimals) : text;
}

} // namespace orvane::imagemeta
