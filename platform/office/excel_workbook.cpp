#include "platform/base/error.h"
#include "platform/office/biff.h"
#include "platform/office/compound_file.h"
#include "platform/office/documents.h"
#include "platform/office/layout.h"

#include <span>

namespace orvane::office {
namespace {

using namespace biff;

constexpr qsizetype mostColumns = 256;
constexpr qsizetype longestText = 32767;
constexpr qsizetype rowsPerSheet = 65536 - 4; // the title, the captions, the empty row and the foot take the rest
constexpr int lineHeight = 300;               // in twips
constexpr int titleHeight = 400;
constexpr int sheetWidth = 85 * 256; // in 256ths of a character

struct Font {
    quint16 points;
    bool bold;
};

// The first four are the workbook's own. Font number 4 does not exist, so the fifth is number 5.
constexpr Font fonts[] = {{10, false}, {10, false}, {10, false}, {10, false}, {10, true}, {12, true}};
enum FontNumber : quint16 { PlainFont = 0, CaptionFont = 5, TitleFont = 6 };
enum NumberFormat : quint16 { GeneralFormat = 0, TextFormat = 49 };
enum Alignment : quint8 { AtBottom = 0x20, Wrapped = 0x28, Centred = 0x12 };

struct CellFormat {
    FontNumber font;
    NumberFormat number;
    Alignment alignment;
};

// A workbook begins with fifteen style formats; the formats of cells follow them.
enum Look : quint16 { General = 15, Text, Lines, Caption, Title };
constexpr CellFormat cellFormats[] = {
    {PlainFont, GeneralFormat, AtBottom},   {PlainFont, TextFormat, AtBottom},   {PlainFont, TextFormat, Wrapped},
    {CaptionFont, GeneralFormat, AtBottom}, {TitleFont, GeneralFormat, Centred},
};

enum class Substream : quint16 { Globals = 0x0005, Sheet = 0x0010 };

QByteArray beginning(Substream kind)
{
    constexpr quint16 version = 0x0600, build = 0x0DBB, year = 1996;
    return record(Record::Bof, Fields().u16(version).u16(quint16(kind)).u16(build).u16(year).u32(0).u32(6));
}

QByteArray fontRecord(const Font& font)
{
    constexpr quint16 automaticColour = 0x7FFF;
    constexpr quint8 chineseCharacterSet = 134;
    const QString face = "宋体";
    Fields body;
    body.u16(20 * font.points).u16(0).u16(automaticColour).u16(font.bold ? 700 : 400).u16(0).u8(0).u8(0);
    return record(Record::Font, body.u8(chineseCharacterSet).u8(0).u8(face.size()).characters(face));
}

QByteArray formatRecord(const CellFormat& format, bool isStyle)
{
    constexpr quint16 lockedStyle = 0xFFF5, lockedCell = 0x0001, automaticColours = 0x20C0;
    constexpr quint8 allAttributesOwn = 0xFC;
    Fields body;
    body.u16(format.font).u16(format.number).u16(isStyle ? lockedStyle : lockedCell).u8(format.alignment).u16(0);
    return record(Record::CellFormat, body.u8(isStyle ? 0 : allAttributesOwn).u32(0).u32(0).u16(automaticColours));
}

/// What stands before the list of sheets: the window, the fonts and the formats.
QByteArray workbookSettings()
{
    constexpr quint16 utf16 = 1200, scrollBarsAndTabs = 0x0038, normalStyle = 0x8000;
    QByteArray stream = beginning(Substream::Globals) + record(Record::CodePage, Fields().u16(utf16));
    stream += record(Record::Window1,
                     Fields().u16(0).u16(0).u16(16000).u16(10000).u16(scrollBarsAndTabs).u16(0).u16(0).u16(1).u16(600));
    for (const Font& font : fonts)
        stream += fontRecord(font);
    for (int style = 0; style < General; ++style)
        stream += formatRecord(cellFormats[0], true);
    for (const CellFormat& format : cellFormats)
        stream += formatRecord(format, false);
    return stream + record(Record::Style, Fields().u16(normalStyle).u8(0).u8(0xFF));
}

QByteArray sheetEntry(qsizetype index, qsizetype position)
{
    const QString name = QString("Sheet%1").arg(index + 1);
    return record(Record::BoundSheet, Fields().u32(position).u16(0).u8(name.size()).characters(name));
}

/// Not every reader fits a row to its texts, so each row states its height.
QByteArray rowStart(qsizetype row, qsizetype columns, qsizetype height = lineHeight)
{
    constexpr quint32 plainRow = 0x000F0100;
    constexpr qsizetype tallest = 8180;
    return record(Record::Row,
                  Fields().u16(row).u16(0).u16(columns).u16(std::min(height, tallest)).u32(0).u32(plainRow));
}

qsizetype heightOf(const QStringList& texts)
{
    qsizetype breaks = 0;
    for (const QString& text : texts)
        breaks = std::max(breaks, text.count('\n'));
    return (breaks + 1) * lineHeight;
}

/// `tableRow` is the row of the table that the text comes from, or -1.
QByteArray cell(qsizetype row, qsizetype column, Look look, const QString& text, SharedStrings& strings,
                qsizetype tableRow = -1)
{
    if (text.size() > longestText) {
        throw TextTooLong(QString("Excel的单元格最多容纳%1个字符，“%2…”太长。").arg(longestText).arg(text.first(20)),
                          tableRow);
    }
    return record(Record::Label, Fields().u16(row).u16(column).u16(look).u32(strings.indexOf(text)));
}

/// The sheet that holds the table's rows from `first` on, as many as fit.
QByteArray sheet(const Table& table, qsizetype first, SharedStrings& strings)
{
    const auto rows = std::span(table.rows).subspan(first, std::min(rowsPerSheet, table.rows.size() - first));
    const bool hasFoot = first + std::ssize(rows) == table.rows.size();
    const qsizetype columns = table.columns.size();

    QByteArray stream = beginning(Substream::Sheet);
    for (quint16 column = 0; const int width : sharedWidths(table.columns, sheetWidth)) {
        stream += record(Record::ColumnInfo, Fields().u16(column).u16(column).u16(width).u16(General).u32(0));
        ++column;
    }
    stream +=
        record(Record::Dimensions, Fields().u32(0).u32(rows.size() + (hasFoot ? 4 : 2)).u16(0).u16(columns).u16(0));

    stream += rowStart(0, columns, titleHeight) + cell(0, 0, Title, table.title, strings);
    stream += rowStart(1, columns);
    for (qsizetype column = 0; column < columns; ++column)
        stream += cell(1, column, Caption, table.columns[column].caption, strings);
    qsizetype row = 2;
    for (const QStringList& texts : rows) {
        stream += rowStart(row, columns, heightOf(texts));
        for (qsizetype column = 0; column < columns; ++column) {
            const QString text = cellText(texts[column]);
            const Look look = text.contains('\n') ? Lines : table.columns[column].holdsText ? Text : General;
            stream += cell(row, column, look, text, strings, first + row - 2);
        }
        ++row;
    }
    if (hasFoot)
        stream += rowStart(row + 1, 1) + cell(row + 1, 0, General, table.foot, strings);

    constexpr quint16 gridAndHeadings = 0x00B6, inFront = 0x0600, automaticColour = 64;
    stream +=
        record(Record::Window2,
               Fields().u16(gridAndHeadings | (first == 0 ? inFront : 0)).u32(0).u32(automaticColour).u32(0).u32(0));
    if (columns > 1)
        stream += record(Record::MergedCells, Fields().u16(1).u16(0).u16(0).u16(0).u16(columns - 1));
    stream += record(Record::Eof);
    return stream;
}

} // namespace

QByteArray excelWorkbook(const Table& table)
{
    if (table.columns.size() > mostColumns)
        throw Error(QString("Excel的工作表最多容纳%1列。").arg(mostColumns));

    SharedStrings strings;
    QByteArrayList sheets;
    for (qsizetype first = 0; first == 0 || first < table.rows.size(); first += rowsPerSheet)
        sheets << sheet(table, first, strings);

    // The list of sheets says where each begins, which is behind that list and the strings.
    QByteArray stream = workbookSettings();
    const QByteArray endOfGlobals = strings.records() + record(Record::Eof);
    qsizetype position = stream.size() + endOfGlobals.size();
    for (qsizetype index = 0; index < sheets.size(); ++index)
        position += sheetEntry(index, 0).size();
    for (qsizetype index = 0; index < sheets.size(); ++index) {
        stream += sheetEntry(index, position);
        position += sheets[index].size();
    }
    stream += endOfGlobals;
    for (const QByteArray& content : sheets)
        stream += content;

    constexpr qsizetype shortestStream = 4096; // a shorter one is stored in a way that not every reader knows
    return compoundFile("Workbook", stream.leftJustified(shortestStream, '\0'));
}

} // namespace orvane::office
