#include "platform/printing/designer/style_bar.h"

#include "platform/printing/paper_editor.h"
#include "platform/printing/report/report_template.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/prompts.h"

#include <QFontDatabase>

namespace orvane::printing {

namespace {

const QList<Qt::Alignment> alignments = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

QStringList fontFamilies()
{
    QStringList families = QStringList{songTi, heiTi} + QFontDatabase::families();
    families.removeDuplicates();
    return families;
}

} // namespace

QTextCharFormat formatOf(const TextStyle& style)
{
    QTextCharFormat format;
    format.setFontFamilies({style.family});
    format.setFontPointSize(style.points);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setForeground(style.color);
    return format;
}

TextStyle restyled(TextStyle style, const QTextCharFormat& format)
{
    QTextCharFormat merged = formatOf(style);
    merged.merge(format);
    return {merged.fontFamilies().toStringList().value(0, style.family),
            merged.fontPointSize(),
            merged.fontWeight() >= QFont::Bold,
            merged.fontItalic(),
            merged.fontUnderline(),
            merged.foreground().color()};
}

StyleBar::StyleBar()
    : cbFont(ui::comboBox("cbFont", fontFamilies()))
    , edFontSize(numberEdit("edFontSize", smallestFont, largestFont))
    , BtnBold(ui::toolButton(
          "BtnBold", "format-text-bold", "粗体",
          [this] { edit(QTextFormat::FontWeight, int(BtnBold->isChecked() ? QFont::Bold : QFont::Normal)); }))
    , BtnItalic(ui::toolButton("BtnItalic", "format-text-italic", "斜体",
                               [this] { edit(QTextFormat::FontItalic, BtnItalic->isChecked()); }))
    , BtnUnderline(ui::toolButton("BtnUnderline", "format-text-underline", "下划线",
                                  [this] {
                                      const auto line = BtnUnderline->isChecked() ? QTextCharFormat::SingleUnderline
                                                                                  : QTextCharFormat::NoUnderline;
                                      edit(QTextFormat::TextUnderlineStyle, int(line));
                                  }))
    , cbAlignment(ui::comboBox("cbAlignment", {"左对齐", "居中", "右对齐"}))
{
    for (QToolButton* button : {BtnBold, BtnItalic, BtnUnderline})
        button->setCheckable(true);
    edFontSize->setDecimals(1);
    cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFont->setMinimumContentsLength(6);
    QToolButton* color =
        ui::toolButton("BtnTextColor", "format-text-color", "文字颜色", {this, &StyleBar::chooseColor});
    setLayout(ui::column({ui::row({ui::grow(cbFont), edFontSize}),
                          ui::row({BtnBold, BtnItalic, BtnUnderline, color, ui::grow(cbAlignment)})}));
    layout()->setContentsMargins({});

    connect(cbFont, &QComboBox::currentTextChanged, this,
            [this](const QString& family) { edit(QTextFormat::FontFamilies, QStringList{family}); });
    connect(edFontSize, &QDoubleSpinBox::valueChanged, this,
            [this](double points) { edit(QTextFormat::FontPointSize, points); });
    connect(cbAlignment, &QComboBox::currentIndexChanged, this,
            [this](int index) { emit alignmentEdited(alignments.value(index, Qt::AlignLeft)); });
}

void StyleBar::display(const TextStyle& style, Qt::Alignment alignment)
{
    const QSignalBlocker silent(this);
    if (cbFont->findText(style.family) < 0)
        cbFont->addItem(style.family);
    cbFont->setCurrentText(style.family);
    edFontSize->setValue(style.points);
    BtnBold->setChecked(style.bold);
    BtnItalic->setChecked(style.italic);
    BtnUnderline->setChecked(style.underline);
    cbAlignment->setCurrentIndex(int(std::max<qsizetype>(0, alignments.indexOf(alignment))));
    color_ = style.color;
}

void StyleBar::edit(QTextFormat::Property property, const QVariant& value)
{
    QTextCharFormat change;
    change.setProperty(property, value);
    emit formatEdited(change);
}

void StyleBar::chooseColor()
{
    if (const auto color = prompts::chooseColor(color_))
        edit(QTextFormat::ForegroundBrush, QBrush(*color));
}

} // namespace orvane::printing
