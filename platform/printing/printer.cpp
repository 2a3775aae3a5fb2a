#include "platform/printing/printer.h"

#include "platform/base/error.h"
#include "platform/printing/paper_editor.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/form.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace orvane::printing {

namespace {

struct Choice {
    QString printerName;
    Paper paper;
};

Choice& choice()
{
    static Choice chosen;
    return chosen;
}

QPrinterInfo chosenPrinter()
{
    const QString& name = choice().printerName;
    return name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
}

void load(QPrinter& printer, const Paper& paper)
{
    printer.setFullPage(true);
    printer.setPageSize(paper.layout().pageSize());
    printer.setPageOrientation(paper.layout().orientation());
}

QList<int> pagesWanted(const QPrinter& printer, int pageCount, int currentPage)
{
    QList<int> pages;
    for (int page = 0; page < pageCount; ++page) {
        const bool isWanted = printer.printRange() == QPrinter::CurrentPage
                                  ? page == currentPage
                                  : printer.pageRanges().isEmpty() || printer.pageRanges().contains(page + 1);
        if (isWanted)
            pages.append(page);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    QList<int> sheets;
    for (int copy = printer.supportsMultipleCopies() ? 1 : printer.copyCount(); copy > 0; --copy)
        sheets += pages;
    return sheets;
}

class PrinterSetup : public Form {
public:
    explicit PrinterSetup(QWidget* parent)
        : Form("PrinterSetup", "打印机设置", {}, parent)
    {
        QComboBox* printers = ui::comboBox("cbPrinter", QPrinterInfo::availablePrinterNames());
        printers->setCurrentText(chosenPrinter().printerName());
        printers->setPlaceholderText("没有打印机，可输出为 PDF 文件");
        printers->setEnabled(printers->count() > 0);
        auto* paper = new PaperEditor(chosenPaper());
        const auto confirm = [=, this] {
            choice() = {printers->currentText(), paper->paper()};
            accept();
        };
        setLayout(ui::column(
            {ui::group("打印机", printers), paper, ui::buttonRow({okButton("BtnOK", confirm), cancelButton()})}));
    }
};

} // namespace

Paper chosenPaper()
{
    return choice().paper;
}

QPointF printableOrigin(const Paper& paper)
{
    const QPrinterInfo info = chosenPrinter();
    if (info.isNull())
        return {};
    QPrinter printer(info);
    load(printer, paper);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return {std::round(layout.minimumMargins().left()), std::round(layout.minimumMargins().top())};
}

bool setUpPrinter(QWidget* parent)
{
    return PrinterSetup(parent).showModal();
}

void print(const Printout& printout, int currentPage, QWidget* parent)
{
    QPrinter printer(chosenPrinter(), QPrinter::HighResolution);
    printer.setDocName(printout.name());
    load(printer, printout.paper());

    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, printout.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        choice().printerName = printer.printerName();

    // The pages are laid out already: another printer must not bring its own paper.
    load(printer, printout.paper());
    const QList<int> pages = pagesWanted(printer, printout.pageCount(), currentPage);
    if (pages.isEmpty())
        throw Error("所选范围内没有可打印的页。");
    const BusyCursor busy;
    printout.paintOn(printer, pages);
    if (printer.printerState() == QPrinter::Error)
        throw Error("打印失败，请检查打印机。");
}

} // namespace orvane::printing
