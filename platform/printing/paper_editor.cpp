#include "platform/printing/paper_editor.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"

namespace orvane::printing {

QDoubleSpinBox* numberEdit(const QString& name, double least, double most, double value)
{
    auto* edit = ui::make<QDoubleSpinBox>(name);
    edit->setLocale(QLocale::c());
    edit->setRange(least, most);
    edit->setValue(value);
    edit->setKeyboardTracking(false);
    return edit;
}

QStringList paperChoices()
{
    QStringList names;
    for (const PaperFormat& format : paperFormats)
        names.append(format.name);
    return names << "自定义";
}

PaperEditor::PaperEditor(const Paper& paper)
    : QGroupBox("纸张[毫米]")
    , cbPaper(ui::comboBox("cbPaper", paperChoices()))
    , edPaperWidth(numberEdit("edPaperWidth", smallestPaperSide, largestPaperSide, paper.upright.width()))
    , edPaperHeight(numberEdit("edPaperHeight", smallestPaperSide, largestPaperSide, paper.upright.height()))
    , cbOrientation(ui::comboBox("cbOrientation", {"竖向", "横向"}))
{
    setLayout(ui::form(
        {{"大小：", cbPaper}, {"方向：", cbOrientation}, {"宽度：", edPaperWidth}, {"长度：", edPaperHeight}}, 2));
    cbPaper->setCurrentText(paper.formatName().isEmpty() ? paperChoices().last() : paper.formatName());
    cbOrientation->setCurrentIndex(paper.landscape ? 1 : 0);
    showFormat();
    connect(cbPaper, &QComboBox::currentIndexChanged, this, &PaperEditor::showFormat);
}

Paper PaperEditor::paper() const
{
    Paper paper{.landscape = cbOrientation->currentIndex() == 1};
    paper.SetPaperSize(cbPaper->currentText(), edPaperWidth->value(), edPaperHeight->value());
    return paper;
}

void PaperEditor::showFormat()
{
    const QSizeF size = paper().upright;
    edPaperWidth->setValue(size.width());
    edPaperHeight->setValue(size.height());
    for (QWidget* edit : {edPaperWidth, edPaperHeight})
        edit->setEnabled(cbPaper->currentText() == paperChoices().last());
}

} // namespace orvane::printing
