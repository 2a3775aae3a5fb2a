#include "platform/printing/designer/rich_text_edit.h"

#include "platform/printing/designer/style_bar.h"

#include <QTextBlock>

namespace orvane::printing {

RichTextEdit::RichTextEdit()
{
    setObjectName("edRichText");
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
}

Paragraphs RichTextEdit::paragraphs() const
{
    Paragraphs result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment();
        result.append({{}, alignment});
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QStringList lines = part.fragment().text().split(QChar::LineSeparator);
            for (qsizetype line = 0; line < lines.size(); ++line) {
                if (line > 0)
                    result.append({{}, alignment});
                result.last().runs.append({lines[line], restyled({}, part.fragment().charFormat())});
            }
        }
    }
    return result;
}

void RichTextEdit::setParagraphs(const Paragraphs& paragraphs)
{
    if (paragraphs == this->paragraphs())
        return;
    clear();
    QTextCursor cursor(document());
    for (const Paragraph& paragraph : paragraphs) {
        if (&paragraph != &paragraphs.first())
            cursor.insertBlock();
        QTextBlockFormat format;
        format.setAlignment(paragraph.alignment);
        cursor.setBlockFormat(format);
        for (const TextRun& run : paragraph.runs)
            cursor.insertText(run.text, formatOf(run.style));
    }
    setTextCursor(cursor);
}

void RichTextEdit::applyFormat(const QTextCharFormat& change)
{
    markedOrAll().mergeCharFormat(change);
}

void RichTextEdit::applyAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    markedOrAll().mergeBlockFormat(format);
}

QTextCursor RichTextEdit::markedOrAll() const
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace orvane::printing
