// Edits the paragraphs of a rich text item.
#pragma once

#include "platform/printing/text_layout.h"

#include <QTextEdit>

namespace orvane::printing {

class RichTextEdit : public QTextEdit {
public:
    RichTextEdit();

    Paragraphs paragraphs() const;
    /// Leaves the cursor where it is when the text is that already.
    void setParagraphs(const Paragraphs& paragraphs);

    /// These two change what is marked, or the whole text when nothing is.
    void applyFormat(const QTextCharFormat& change);
    void applyAlignment(Qt::Alignment alignment);

private:
    QTextCursor markedOrAll() const;
};

} // namespace orvane::printing
