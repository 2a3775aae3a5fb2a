// The controls for font and alignment, which serve a whole label as well as the marked part of a rich text.
#pragma once

#include "platform/printing/marks.h"

#include <QTextCharFormat>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QToolButton;

namespace orvane::printing {

QTextCharFormat formatOf(const TextStyle& style);

/// The style with whatever the format sets.
TextStyle restyled(TextStyle style, const QTextCharFormat& format);

class StyleBar : public QWidget {
    Q_OBJECT

public:
    StyleBar();

    /// Emits nothing.
    void display(const TextStyle& style, Qt::Alignment alignment);

signals:
    /// The format holds only what the user changed.
    void formatEdited(const QTextCharFormat& change);
    void alignmentEdited(Qt::Alignment alignment);

private:
    void edit(QTextFormat::Property property, const QVariant& value);
    void chooseColor();

    QComboBox* cbFont;
    QDoubleSpinBox* edFontSize;
    QToolButton* BtnBold;
    QToolButton* BtnItalic;
    QToolButton* BtnUnderline;
    QComboBox* cbAlignment;
    QColor color_;
};

} // namespace orvane::printing
