#include "platform/office/documents.h"
#include "platform/office/layout.h"

namespace orvane::office {
namespace {

// RTF measures in twips, twenty to the point, and gives font sizes in half points.
constexpr int textWidth = 11906 - 2 * 1800;
constexpr int narrowestColumn = 15 * 20;

constexpr char prologue[] = R"({\rtf1\ansi\ansicpg936\uc1\deff0\deflangfe2052)"
                            R"({\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}})" // 宋体
                            R"(\paperw11906\paperh16838\margl1800\margr1800\margt1440\margb1440)"
                            "\r\n";
constexpr char titleParagraph[] = R"(\pard\plain\qc\f0\b\fs28 )";
constexpr char cellParagraph[] = R"(\pard\plain\intbl\f0\fs20 )";
constexpr char footParagraph[] = R"(\pard\plain\f0\fs20 )";
constexpr char cellBorders[] = R"(\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10)"
                               R"(\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10)";

void appendText(QByteArray& rtf, const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == '\t')
            rtf += "\\tab ";
        else if (code == '\n')
            rtf += "\\line ";
        else if (code == '\\' || code == '{' || code == '}')
            rtf.append('\\').append(char(code));
        else if (code >= 0x7f)
            rtf.append("\\u").append(QByteArray::number(qint16(code))).append('?');
        else if (code >= ' ')
            rtf += char(code);
    }
}

/// RTF has no tables, only rows, and each says where its cells end.
QByteArray rowDefinition(const QList<Column>& columns)
{
    QByteArray definition = R"(\trowd\trgaph40)";
    int right = 0;
    for (const int width : sharedWidths(columns, textWidth)) {
        right += std::max(width, narrowestColumn);
        definition += cellBorders + ("\\cellx" + QByteArray::number(right));
    }
    return definition + cellParagraph;
}

void appendRow(QByteArray& rtf, const QByteArray& definition, const QStringList& cells)
{
    rtf += definition;
    for (const QString& cell : cells) {
        appendText(rtf, cellText(cell));
        rtf += "\\cell ";
    }
    rtf += "\\row\r\n";
}

} // namespace

QByteArray wordDocument(const Table& table)
{
    QByteArray rtf = prologue;
    rtf += titleParagraph;
    appendText(rtf, table.title);
    rtf += "\\par\\par\r\n";

    QStringList captions;
    for (const Column& column : table.columns)
        captions << column.caption;
    const QByteArray definition = rowDefinition(table.columns);
    appendRow(rtf, definition, captions);
    for (const QStringList& row : table.rows)
        appendRow(rtf, definition, row);

    rtf += footParagraph;
    appendText(rtf, table.foot);
    rtf += "\\par}";
    return rtf;
}

} // namespace orvane::office
