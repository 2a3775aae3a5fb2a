#include "platform/rpc/values.h"

#include "platform/base/error.h"

#include <QBuffer>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QDateTime>

#include <limits>

namespace orvane::rpc {
namespace {

constexpr QCborTag dayTag{100};         // days since 1970, as in RFC 8943
constexpr QCborTag wallClockTag{40100}; // milliseconds since the start of the Julian days, in no time zone
constexpr qint64 julianDayOf1970 = 2'440'588;
constexpr qint64 lastJulianDay = 5'373'484; // the end of the year 9999
constexpr qint64 millisecondsADay = 86'400'000;
constexpr int deepestList = 12;

void write(QCborStreamWriter& writer, const QVariant& value);

void writeList(QCborStreamWriter& writer, const QVariantList& list)
{
    writer.startArray(list.size());
    for (const QVariant& element : list)
        write(writer, element);
    writer.endArray();
}

void writeDate(QCborStreamWriter& writer, QDate day)
{
    if (!day.isValid())
        return writer.appendNull();
    writer.append(dayTag);
    writer.append(day.toJulianDay() - julianDayOf1970);
}

void writeMoment(QCborStreamWriter& writer, const QDateTime& moment)
{
    if (!moment.date().isValid())
        return writer.appendNull();
    writer.append(wallClockTag);
    writer.append(moment.date().toJulianDay() * millisecondsADay + moment.time().msecsSinceStartOfDay());
}

void write(QCborStreamWriter& writer, const QVariant& value)
{
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType: return writer.appendNull();
    case QMetaType::Bool: return writer.append(value.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return writer.append(value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return writer.append(value.toDouble());
    case QMetaType::QChar:
    case QMetaType::QString: return writer.append(value.toString());
    case QMetaType::QByteArray: return writer.append(value.toByteArray());
    case QMetaType::QDate: return writeDate(writer, value.toDate());
    case QMetaType::QDateTime: return writeMoment(writer, value.toDateTime());
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return writeList(writer, value.toList());
    default: throw Error(QString("%1 类型的值无法发送。").arg(value.typeName()));
    }
}

class Decoder {
public:
    Decoder(const QByteArray& bytes, qsizetype mostValues)
        : reader_(bytes)
        , size_(bytes.size())
        , valuesLeft_(mostValues)
    {
    }

    QVariant whole()
    {
        QVariant only = value(0);
        expect(reader_.currentOffset() == size_);
        return only;
    }

private:
    static void expect(bool holds)
    {
        if (!holds)
            throw Error("收到的数据格式不正确。");
    }

    QVariant value(int depth)
    {
        expect(--valuesLeft_ >= 0 && reader_.lastError() == QCborError::NoError);
        if (reader_.isString())
            return string<QString>(&QCborStreamReader::readString);
        if (reader_.isByteArray())
            return string<QByteArray>(&QCborStreamReader::readByteArray);
        if (reader_.isArray())
            return list(depth + 1);
        if (reader_.isTag())
            return tagged();
        if (reader_.isInteger())
            return integer();
        expect(reader_.isDouble() || reader_.isBool() || reader_.isNull());
        const QVariant simple = reader_.isDouble() ? reader_.toDouble()
                                : reader_.isBool() ? reader_.toBool()
                                                   : QVariant();
        reader_.next();
        return simple;
    }

    qint64 integer()
    {
        expect(reader_.isInteger());
        constexpr quint64 largest = std::numeric_limits<qint64>::max();
        qint64 number = 0;
        if (reader_.isUnsignedInteger()) {
            const quint64 magnitude = reader_.toUnsignedInteger();
            expect(magnitude <= largest);
            number = qint64(magnitude);
        } else {
            // The magnitude of -1 - n is n + 1, which is 0 for the largest n.
            const quint64 magnitude = quint64(reader_.toNegativeInteger());
            expect(magnitude != 0 && magnitude - 1 <= largest);
            number = -qint64(magnitude - 1) - 1;
        }
        reader_.next();
        return number;
    }

    /// An announced length is believed only as far as there are bytes for it.
    qsizetype announcedLength() const
    {
        expect(reader_.isLengthKnown() && reader_.length() <= quint64(size_ - reader_.currentOffset()));
        return qsizetype(reader_.length());
    }

    template<typename String>
    String string(QCborStreamReader::StringResult<String> (QCborStreamReader::*read)())
    {
        announcedLength();
        const auto content = (reader_.*read)();
        expect(content.status == QCborStreamReader::Ok && (reader_.*read)().status == QCborStreamReader::EndOfString);
        return content.data.isEmpty() ? String() : content.data;
    }

    QVariantList list(int depth)
    {
        const qsizetype length = announcedLength();
        expect(depth <= deepestList && length <= valuesLeft_ && reader_.enterContainer());
        constexpr qsizetype mostReserved = 1024;
        QVariantList elements;
        elements.reserve(std::min(length, mostReserved));
        while (elements.size() < length)
            elements.append(value(depth));
        expect(reader_.lastError() == QCborError::NoError && !reader_.hasNext() && reader_.leaveContainer());
        return elements;
    }

    QVariant tagged()
    {
        const QCborTag tag = reader_.toTag();
        expect(reader_.next());
        const qint64 number = integer();
        if (tag == dayTag) {
            expect(number >= -julianDayOf1970 && number <= lastJulianDay - julianDayOf1970);
            return QDate::fromJulianDay(number + julianDayOf1970);
        }
        expect(tag == wallClockTag && number >= 0 && number / millisecondsADay <= lastJulianDay);
        return QDateTime(QDate::fromJulianDay(number / millisecondsADay),
                         QTime::fromMSecsSinceStartOfDay(int(number % millisecondsADay)));
    }

    QCborStreamReader reader_;
    qsizetype size_;
    qsizetype valuesLeft_;
};

} // namespace

void encode(const QVariant& value, QByteArray& bytes)
{
    QBuffer end(&bytes);
    end.open(QIODevice::Append | QIODevice::Unbuffered);
    QCborStreamWriter writer(&end);
    write(writer, value);
}

QVariant decode(const QByteArray& bytes, qsizetype mostValues)
{
    return Decoder(bytes, mostValues).whole();
}

} // namespace orvane::rpc
