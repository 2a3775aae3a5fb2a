#include "tests/platform/imaging/samples.h"

#include <QtEndian>

namespace orvane::test {
namespace {

template<typename Number>
QByteArray littleEndian(std::initializer_list<int> numbers)
{
    QByteArray bytes;
    for (const int number : numbers) {
        const auto stored = qToLittleEndian(Number(number));
        bytes.append(reinterpret_cast<const char*>(&stored), sizeof stored);
    }
    return bytes;
}

constexpr auto words = littleEndian<quint16>;
constexpr auto doubleWords = littleEndian<quint32>;

/// Builds a little-endian TIFF structure from its leaves upwards.
struct TiffBuilder {
    struct Entry {
        int tag, type, count, value;
    };

    static Entry number(int tag, int value) { return {tag, 4, 1, value}; }
    Entry text(int tag, const QByteArray& value) { return {tag, 2, int(value.size()) + 1, add(value + '\0')}; }

    int add(const QByteArray& data)
    {
        const int offset = bytes.size();
        bytes += data + QByteArray(data.size() % 2, '\0');
        return offset;
    }

    int addDirectory(const QList<Entry>& entries, int next = 0)
    {
        QByteArray directory = words({int(entries.size())});
        for (const Entry& entry : entries)
            directory += words({entry.tag, entry.type}) + doubleWords({entry.count, entry.value});
        return add(directory + doubleWords({next}));
    }

    QByteArray finish(int firstDirectory, const QByteArray& mark = {})
    {
        const QByteArray header = "II" + words({42}) + doubleWords({firstDirectory}) + mark;
        return bytes.replace(0, header.size(), header);
    }

    QByteArray bytes = QByteArray(16, '\0');
};

constexpr int sensorWidth = 96, sensorHeight = 64;

int photosite(int x)
{
    return x < sensorWidth / 2 ? 200 : 3000;
}

/// The sensor as a lossless JPEG of two components, in which the code of each difference's length is that length in
/// four bits.
QByteArray losslessJpeg()
{
    QByteArray bits;
    for (int y = 0; y < sensorHeight; ++y) {
        for (int x = 0; x < sensorWidth; ++x) {
            const int step = photosite(x) - (x >= 2 ? photosite(x - 2) : y > 0 ? photosite(x) : 2048);
            const int length = std::bit_width(unsigned(qAbs(step)));
            const int code = length << length | (step < 0 ? step + (1 << length) - 1 : step);
            bits += QByteArray::number(code, 2).rightJustified(4 + length, '0');
        }
    }
    QByteArray scan;
    for (int at = 0; at < bits.size(); at += 8)
        scan += char(bits.mid(at, 8).leftJustified(8, '1').toInt(nullptr, 2));
    return QByteArray::fromHex("ffd8 ffc4 0020 00 0000000d000000000000000000000000 000102030405060708090a0b0c"
                               "ffc3 000e 0c 0040 0030 02 011100 021100  ffda 000a 02 0100 0200 01 00 00")
           + scan.replace('\xff', QByteArrayView("\xff\0", 2)) + QByteArray::fromHex("0000 ffd9");
}

} // namespace

int difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32), second = b.convertToFormat(QImage::Format_ARGB32);
    int greatest = 0;
    for (qsizetype index = 0; index < first.sizeInBytes(); ++index)
        greatest = std::max(greatest, qAbs(first.constBits()[index] - second.constBits()[index]));
    return greatest;
}

QStringList exiftool(const QStringList& arguments, const QString& path)
{
    return QString(runProgram("exiftool", QStringList{"-s3"} + arguments + QStringList{path}))
        .split('\n', Qt::SkipEmptyParts);
}

QString convertedPhoto(const QString& name, const QStringList& arguments)
{
    runProgram("convert",
               QStringList{writePhoto(scratchPath("source.ppm"))} + arguments + QStringList{scratchPath(name)});
    return scratchPath(name);
}

QByteArray metafile()
{
    const auto record = [](int function, const QByteArray& parameters) {
        return doubleWords({3 + int(parameters.size()) / 2}) + words({function}) + parameters;
    };
    constexpr int origin = 0x020b, extent = 0x020c, newBrush = 0x02fc, select = 0x012d, rectangle = 0x041b;
    const auto paint = [&](int brush, int colour, int right) {
        return record(newBrush, words({0}) + doubleWords({colour}) + words({0})) + record(select, words({brush}))
               + record(rectangle, words({1440, right, 0, 0}));
    };
    const QByteArray records = record(origin, words({0, 0})) + record(extent, words({1440, 1440}))
                               + paint(0, 0xffffff, 1440) + paint(1, 0x0000ff, 720) + record(0, {});
    const QByteArray placement = words({0xcdd7, 0x9ac6, 0, 0, 0, 1440, 1440, 1440, 0, 0, 0xcdd7 ^ 0x9ac6 ^ 1440});
    return placement + words({1, 9, 0x300}) + doubleWords({9 + int(records.size()) / 2}) + words({2}) + doubleWords({7})
           + words({0}) + records;
}

QByteArray nefFile()
{
    TiffBuilder tiff;
    const auto number = TiffBuilder::number;
    QByteArray sensor;
    for (int index = 0; index < sensorWidth * sensorHeight; ++index)
        sensor += words({photosite(index % sensorWidth)});
    const int raw = tiff.addDirectory({number(254, 0), number(256, sensorWidth), number(257, sensorHeight),
                                       number(258, 16), number(259, 1), number(262, 32803),
                                       number(273, tiff.add(sensor)), number(277, 1), number(279, sensor.size())});
    return tiff.finish(
        tiff.addDirectory({number(254, 1), number(256, 2), number(257, 2), number(258, 8), number(259, 1),
                           number(262, 1), tiff.text(271, "NIKON CORPORATION"), tiff.text(272, "NIKON TEST"),
                           number(273, tiff.add("grey")), number(277, 1), number(279, 4), number(330, raw)}));
}

QByteArray cr2File()
{
    TiffBuilder tiff;
    const auto number = TiffBuilder::number;
    const QByteArray sensor = losslessJpeg();
    const int raw = tiff.addDirectory({number(259, 6), number(273, tiff.add(sensor)), number(279, sensor.size())});
    const int first = tiff.addDirectory(
        {number(256, 90), number(257, 60), tiff.text(271, "Canon"), tiff.text(272, "Canon TEST")}, raw);
    return tiff.finish(first, "CR" + words({2}) + doubleWords({raw}));
}

} // namespace orvane::test
