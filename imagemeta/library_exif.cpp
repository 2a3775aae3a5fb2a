#include "imagemeta/library_exif.h"

#include "imagemeta/exif_tags.h"
#include "imagemeta/raw_values.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QLocale>

#include <cmath>

namespace orvane::imagemeta {
namespace {

enum class Rule {
    // Of a text.
    Text,
    Version,
    Comment,
    CommentCode,
    // Of a number, or of the first of a list.
    Whole,
    Decimal,
    Code,
    ApexAperture,
    Brightness,
    ExposureBias,
    ExposureTime,
    FilmFocalLength,
    Resolution,
};

using enum Rule;

/// The name and the display order are those of the tag's label.
struct Item {
    int tag;
    Rule rule;
    const char* pattern = "%1";
};

constexpr Item items[] = {
    {37378, ApexAperture},
    {37379, Brightness},
    {40961, Code},
    {37122, Decimal},
    {41992, Code},
    {33432, Text},
    {36868, Text},
    {36867, Text},
    {306, Text},
    {41988, Decimal},
    {257, Whole},
    {256, Whole},
    {36864, Version},
    {37380, ExposureBias},
    {41493, Decimal},
    {41986, Code},
    {34850, Code},
    {33434, ExposureTime},
    {41728, Code},
    {40960, Version},
    {37385, Code},
    {33437, Decimal, "f/%1"},
    {37386, Decimal, "%1mm"},
    {41989, FilmFocalLength},
    {41488, Code},
    {41486, Decimal},
    {41487, Decimal},
    {41991, Code},
    {270, Text},
    {42016, Text},
    {34855, Whole, "ISO %1"},
    {37384, Code},
    {271, Text},
    {37381, ApexAperture},
    {37383, Code},
    {272, Text},
    {274, Code},
    {319, Decimal},
    {532, Decimal},
    {40964, Text},
    {296, Code},
    {41993, Code},
    {41990, Code},
    {41729, Code},
    {41495, Code},
    {41994, Code},
    {37377, Code},
    {305, Text},
    {41996, Code},
    {37382, Decimal, "%1米"},
    {37522, Text},
    {37521, Text},
    {37520, Text},
    {37510, CommentCode},
    {37510, Comment},
    {41987, Code},
    {318, Decimal},
    {282, Resolution},
    {529, Decimal},
    {531, Code},
    {283, Resolution},
};

/// The user comment gives two entries; this is the label of the one that names its character code.
constexpr TagLabel commentCodeLabel{505, 37510, "用户注释编码", ValueRule::Raw};

/// Close to the square root of 2. The stored apertures were computed with it.
constexpr double apertureBase = 1.41425;

QString apertureText(double apex)
{
    const double fNumber = std::pow(apertureBase, apex);
    if (!std::isfinite(fNumber))
        throw Error("Exif数据中的光圈值超出范围");
    return "f/" + fixedText(fNumber, 1);
}

QString groupedText(double value)
{
    return QLocale(QLocale::English).toString(fixedText(value, 2).toDouble(), 'f', 2);
}

QString exposureText(double seconds)
{
    if (seconds == 0)
        return {};
    return (seconds > 0.5 ? decimalText(seconds) : "1/" + fixedText(std::nearbyint(1 / seconds), 0)) + "秒";
}

QString versionText(const QString& text)
{
    return text.size() == 4 ? text[1] + QString('.') + text[2] : text;
}

QString numberText(Rule rule, const TagLabel& label, double value)
{
    switch (rule) {
    case Whole: return fixedText(value, 0);
    case Code: return label.textOf(std::nearbyint(value)).value_or(QString());
    case ApexAperture: return apertureText(value);
    case Brightness: return groupedText(value);
    case ExposureBias: return fixedText(value, 2);
    case ExposureTime: return exposureText(value);
    case FilmFocalLength: return value == 0 ? "未知" : fixedText(value, 0) + "mm";
    case Resolution: return value == 0 ? QString() : decimalText(value);
    default: return decimalText(value);
    }
}

QString displayValue(const Item& item, const TagLabel& label, const imaging::ExifParams& params)
{
    switch (item.rule) {
    case Text: return params.text(item.tag).value_or(QString());
    case Version: return versionText(params.text(item.tag).value_or(QString()));
    case Comment: return params.userComment().value_or(QString());
    case CommentCode: return params.userCommentCode().value_or(QString());
    default:
        const std::optional<double> value = params.number(item.tag);
        return value ? QString(item.pattern).arg(numberText(item.rule, label, *value)) : QString();
    }
}

} // namespace

bool GetExifFromIEParams(const imaging::ExifParams& params, ExifShowDoc& entries)
{
    if (!params.hasData())
        return false;
    for (const Item& item : items) {
        const TagLabel& label = item.rule == CommentCode ? commentCodeLabel : *findLabel(IFDType::Main, item.tag);
        entries.push_back({item.tag, label.name, displayValue(item, label, params), label.showOrd});
    }
    return true;
}

} // namespace orvane::imagemeta
