// A table of texts as the bytes of a Word, Excel or XML document. No office program is needed.
#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QStringList>

namespace orvane::office {

struct Column {
    QString caption;
    int width = 1;         ///< in any unit: only its share of the sum counts
    bool holdsText = true; ///< a workbook then takes what is typed there later as text, too
};

struct Table {
    QString title;
    QList<Column> columns;
    QList<QStringList> rows; ///< one text for each column
    QString foot;
};

/// RTF: the centred title, an empty paragraph, the table with its captions, and the foot.
QByteArray wordDocument(const Table& table);

/// A text that is too long for an Excel cell. `row` counts the table's rows from 0, and is -1 outside them.
class TextTooLong : public Error {
public:
    TextTooLong(const QString& message, qsizetype row)
        : Error(message)
        , row(row)
    {
    }

    qsizetype row;
};

/// A BIFF8 workbook: the title across row 1, the captions in row 2, the rows, and the foot after an empty row. Every
/// cell is text. Rows that a sheet cannot hold go on in further sheets, each under the title and the captions.
/// Throws when the table has more columns, or a longer text, than the format allows.
QByteArray excelWorkbook(const Table& table);

/// A root element named by the title, an element `rowName` for each row, and in that an element named by its caption
/// for each column. Names are made valid, and characters that XML forbids are dropped. The foot is not written.
QByteArray xmlDocument(const Table& table, const QString& rowName);

} // namespace orvane::office
