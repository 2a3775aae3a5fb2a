#include "imagemeta/exif_formatter.h"

#include "imagemeta/exif_tags.h"
#include "imagemeta/raw_values.h"
#include "platform/base/text.h"

#include <QMap>

#include <cmath>

namespace orvane::imagemeta {
namespace {

constexpr int firstGpsShowOrd = 701;

/// A display value; nothing where the raw text stays.
using Shown = std::optional<QString>;

int wholeNumber(QStringView text)
{
    bool isWhole = false;
    const int number = text.toInt(&isWhole);
    return isWhole ? number : -1;
}

bool holdsUndefinedBytes(const RawEntry& raw, quint32 count)
{
    return raw.valueType == ValueType::Undefined && raw.valueCount == count;
}

/// What `show` makes of the value of a rational; nothing when it has none.
template<typename Show>
Shown ofQuotient(const QString& text, Show show)
{
    const auto [numerator, denominator] = SplitRational(text);
    return denominator == 0 ? Shown() : Shown(show(double(numerator) / denominator));
}

Shown quotient(const QString& text, const QString& pattern = "%1")
{
    return ofQuotient(text, [&](double value) { return pattern.arg(decimalText(value)); });
}

Shown version(const RawEntry& raw)
{
    if (!holdsUndefinedBytes(raw, 4))
        return {};
    const QString text = QChar(GetHexByteAt(raw.valueStr, 2)) + QString('.') + QChar(GetHexByteAt(raw.valueStr, 3));
    return StripCtrlChars(text) == text ? text : Shown(); // a database cannot hold a zero character
}

QString subSampling(const QString& text)
{
    static const QMap<int, QString> ratios{{1, "和参考图像相等"}, {2, "是参考图像的一半"}, {4, "是参考图像的四分之一"}};
    const qsizetype comma = text.indexOf(',');
    if (comma < 1)
        return text;
    const QString horizontal = ratios.value(wholeNumber(text.first(comma)));
    const QString vertical = ratios.value(wholeNumber(text.sliced(comma + 1)));
    return (horizontal.isEmpty() ? text : "水平取样：图像宽度" + horizontal)
           + (vertical.isEmpty() ? QString() : "，垂直取样：图像高度" + vertical);
}

QString exposureTime(const QString& text)
{
    const auto [numerator, denominator] = SplitRational(text);
    const bool reduces = numerator > 0 && denominator > 0 && denominator % numerator == 0;
    return (reduces ? "1/" + QString::number(denominator / numerator) : text) + "秒";
}

Shown components(const RawEntry& raw)
{
    static const QMap<QString, QString> names{{"01 02 03 00", "YCbCr"}, {"04 05 06 00", "RGB"}};
    return holdsUndefinedBytes(raw, 4) ? names.value(raw.valueStr, "未知") : Shown();
}

Shown maxAperture(double apex)
{
    const double fNumber = std::exp2(apex / 2);
    return std::isfinite(fNumber) ? "f/" + fixedText(fNumber, 1) : Shown();
}

Shown displayValue(const TagLabel& label, const RawEntry& raw)
{
    using enum ValueRule;
    const QString& text = raw.valueStr;
    switch (label.rule) {
    case Raw: break;
    case Quotient: return quotient(text);
    case Version: return version(raw);
    case Number: return label.textOf(wholeNumber(text));
    case Letter: return text.size() == 1 ? label.textOf(text[0].unicode()) : Shown();
    case ByteCode: return holdsUndefinedBytes(raw, 1) ? label.textOf(GetHexByteAt(text, 1)) : Shown();
    case Apex: return ofQuotient(text, [&](double apex) { return label.textOf(std::nearbyint(apex)); });
    case SubSampling: return subSampling(text);
    case ExposureTime: return exposureTime(text);
    case FNumber: return quotient(text, "f/%1");
    case IsoSpeed: return "ISO " + text;
    case Components: return components(raw);
    case ExposureBias: return ofQuotient(text, [](double bias) { return fixedText(bias, 2); });
    case MaxAperture: return ofQuotient(text, maxAperture);
    case Distance: return quotient(text, "%1米").value_or("未知");
    case FocalLength: return quotient(text, "%1mm");
    case FilmFocalLength: return wholeNumber(text) == 0 ? "未知" : text + "mm";
    case Altitude: return quotient(text).value_or(text) + "米";
    }
    return {};
}

} // namespace

ExifEntry FormatExifTag(const RawEntry& raw)
{
    const TagLabel* label = findLabel(raw.ifdType, raw.tag);
    if (!label)
        return {raw.tag, {}, raw.valueStr, raw.ifdType == IFDType::Gps ? firstGpsShowOrd + raw.tag : 0};
    return {raw.tag, label->name, displayValue(*label, raw).value_or(raw.valueStr), label->showOrd};
}

} // namespace orvane::imagemeta
