#include "platform/imaging/exif_params.h"

#include "platform/base/text.h"
#include "platform/imaging/exif_tags.h"

#include <QStringDecoder>

namespace orvane::imaging {
namespace {

constexpr int makerNoteTag = 37500;
constexpr int userCommentTag = 37510;
constexpr int commentCodeLength = 8;

QByteArray rawValue(const Exiv2::Exifdatum& datum, Exiv2::ByteOrder order)
{
    QByteArray bytes(datum.size(), '\0');
    if (!bytes.isEmpty())
        datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), order);
    return bytes;
}

QString withoutPadding(QString text)
{
    text = text.section(QChar(0), 0, 0);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QString decodeText(const QByteArray& padded)
{
    return withoutPadding(fromUtf8OrGb18030(padded.left(qstrnlen(padded.data(), padded.size()))));
}

QString decodeComment(const QString& code, const QByteArray& bytes, Exiv2::ByteOrder order)
{
    if (code != "UNICODE")
        return decodeText(bytes);
    const auto usual = order == Exiv2::bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE;
    return withoutPadding(QStringDecoder(QStringDecoder::encodingForData(bytes).value_or(usual)).decode(bytes));
}

std::optional<double> quotient(double numerator, double denominator)
{
    return denominator == 0 ? std::nullopt : std::optional(numerator / denominator);
}

std::optional<double> firstNumber(const Exiv2::Exifdatum& datum)
{
    if (datum.count() == 0)
        return std::nullopt;
    switch (datum.typeId()) {
    case Exiv2::asciiString: return std::nullopt;
    case Exiv2::unsignedRational:
        return quotient(quint32(datum.toRational().first), quint32(datum.toRational().second));
    case Exiv2::signedRational: return quotient(datum.toRational().first, datum.toRational().second);
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble: return datum.toFloat();
    default: return double(datum.toLong());
    }
}

template<typename T>
std::optional<T> valueOf(const QHash<int, T>& values, int tag)
{
    return values.contains(tag) ? std::optional(values[tag]) : std::nullopt;
}

} // namespace

ExifParams::ExifParams(const QByteArray& block)
{
    const ExifTags tags = decodeExif(block);
    hasData_ = !tags.data.empty();
    for (const Exiv2::Exifdatum& datum : tags.data) {
        const int tag = datum.tag();
        if ((datum.groupName() != "Image" && datum.groupName() != "Photo") || tag == makerNoteTag)
            continue;
        if (tag == userCommentTag) {
            // Read in its own order: asked for another, the library would convert it.
            const QByteArray bytes = rawValue(datum, tags.order);
            userCommentCode_ = decodeText(bytes.left(commentCodeLength));
            userComment_ = decodeComment(*userCommentCode_, bytes.mid(commentCodeLength), tags.order);
            continue;
        }
        if (datum.typeId() == Exiv2::asciiString || datum.typeId() == Exiv2::undefined)
            texts_[tag] = decodeText(rawValue(datum, tags.order));
        if (const auto number = firstNumber(datum))
            numbers_[tag] = *number;
    }
}

std::optional<QString> ExifParams::text(int tag) const
{
    return valueOf(texts_, tag);
}

std::optional<double> ExifParams::number(int tag) const
{
    return valueOf(numbers_, tag);
}

} // namespace orvane::imaging
