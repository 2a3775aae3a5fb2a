#include "platform/office/biff.h"

namespace orvane::office::biff {

Fields& Fields::characters(QStringView text)
{
    u8(1);
    const qsizetype start = bytes_.size();
    bytes_.resize(start + 2 * text.size());
    if (!text.isEmpty()) // an empty text may have no characters at all to point to
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes_.data() + start);
    return *this;
}

QByteArray record(Record type, const Fields& body)
{
    return Fields().u16(quint16(type)).u16(body.bytes().size()).bytes() + body.bytes();
}

quint32 SharedStrings::indexOf(const QString& text)
{
    ++uses_;
    if (const auto known = indexes_.constFind(text); known != indexes_.cend())
        return *known;
    texts_ << text;
    return *indexes_.insert(text, texts_.size() - 1);
}

QByteArray SharedStrings::records() const
{
    constexpr qsizetype longestBody = 8224;
    constexpr qsizetype shortestStart = 2 + 1 + 4; // a text's length and mark stay with its first character

    QByteArray stream;
    Fields body = Fields().u32(uses_).u32(texts_.size());
    const auto endRecord = [&] {
        stream += record(stream.isEmpty() ? Record::SharedStrings : Record::Continue, std::exchange(body, {}));
    };

    for (QStringView text : texts_) {
        if (body.bytes().size() + shortestStart > longestBody)
            endRecord();
        body.u16(text.size());
        for (;;) {
            qsizetype fitting = std::min(text.size(), (longestBody - body.bytes().size() - 1) / 2);
            if (fitting < text.size() && text[fitting].isLowSurrogate())
                --fitting;
            body.characters(text.first(fitting));
            text = text.sliced(fitting);
            if (text.isEmpty())
                break;
            endRecord();
        }
    }
    endRecord();
    return stream;
}

} // namespace orvane::office::biff
