// The records of BIFF8, the format of an .xls workbook, and its table of shared strings.
#pragma once

#include <QHash>
#include <QStringList>
#include <QtEndian>

namespace orvane::office::biff {

enum class Record : quint16 {
    Eof = 0x000A,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    BoundSheet = 0x0085,
    CellFormat = 0x00E0,
    MergedCells = 0x00E5,
    SharedStrings = 0x00FC,
    Label = 0x00FD,
    Dimensions = 0x0200,
    Row = 0x0208,
    Window2 = 0x023E,
    Style = 0x0293,
    Bof = 0x0809,
};

/// The body of a record: little-endian numbers and UTF-16 text.
class Fields {
public:
    Fields& u8(quint8 value) { return number(value); }
    Fields& u16(quint16 value) { return number(value); }
    Fields& u32(quint32 value) { return number(value); }
    /// The mark for UTF-16, then the characters. Their count stands before it, in a width that depends on the record.
    Fields& characters(QStringView text);

    const QByteArray& bytes() const { return bytes_; }

private:
    template<typename Number>
    Fields& number(Number value)
    {
        const Number stored = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&stored), sizeof stored);
        return *this;
    }

    QByteArray bytes_;
};

QByteArray record(Record type, const Fields& body = {});

/// Every text of a workbook, once; cells name theirs by its index.
class SharedStrings {
public:
    quint32 indexOf(const QString& text);
    QByteArray records() const;

private:
    QHash<QString, quint32> indexes_;
    QStringList texts_;
    quint32 uses_ = 0;
};

} // namespace orvane::office::biff
