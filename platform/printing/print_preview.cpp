#include "platform/printing/print_preview.h"

#include "platform/base/files.h"
#include "platform/printing/printer.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

namespace orvane::printing {

namespace {

enum ZoomEntry { WholePage, PageWidth };
constexpr int zoomPercents[] = {50, 75, 100, 150, 200, 400};
constexpr int deskMargin = 12;

} // namespace

/// One page at some scale.
class TPrinterPreview::Sheet : public QWidget {
public:
    void setMarks(const Marks& marks)
    {
        marks_ = marks;
        update();
    }

    void setScale(QSizeF paper, double pixelsPerMillimetre)
    {
        scale_ = pixelsPerMillimetre;
        setFixedSize((paper * scale_).toSize());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setClipRect(event->rect());
        painter.scale(scale_, scale_);
        paint(painter, marks_);
    }

private:
    Marks marks_;
    double scale_ = 1;
};

TPrinterPreview::TPrinterPreview(Printout printout, PageMaker makePages, QWidget* parent)
    : Form("PrinterPreview", "打印预览 - " + printout.name(), {960, 720}, parent)
    , printout_(std::move(printout))
    , makePages_(std::move(makePages))
    , sheet_(new Sheet)
    , desk_(new QScrollArea)
    , tvOutline(ui::make<QTreeWidget>("tvOutline"))
    , edPage(ui::spinBox("edPage", 1, 1, 1))
    , lbPageCount(ui::label("lbPageCount"))
    , cbZoom(ui::comboBox("cbZoom", {"整页", "页宽"}))
{
    for (const int percent : zoomPercents)
        cbZoom->addItem(QString("%1%").arg(percent), percent);
    edPage->setKeyboardTracking(false);
    tvOutline->setHeaderLabel("大纲");
    desk_->setBackgroundRole(QPalette::Dark);
    desk_->setAlignment(Qt::AlignCenter);
    desk_->setWidget(sheet_);
    desk_->installEventFilter(this);

    setLayout(
        ui::column({makeToolBar(), ui::grow(ui::splitter(Qt::Horizontal, {tvOutline, ui::grow(desk_)}, {200, 760}))}));
    setWindowState(Qt::WindowMaximized);
    desk_->setFocus();

    connect(edPage, &QSpinBox::valueChanged, this, &TPrinterPreview::showPage);
    connect(cbZoom, &QComboBox::currentIndexChanged, this, &TPrinterPreview::applyZoom);
    connect(tvOutline, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            edPage->setValue(tvOutline->indexOfTopLevelItem(item->parent() ? item->parent() : item) + 1);
    });
    showPrintout();
}

QWidget* TPrinterPreview::makeToolBar()
{
    const ui::MenuEntries output = {
        {"BtnPrint", "打印[&P]...", [this] { print(printout_, edPage->value() - 1, this); }, "document-print",
         "Ctrl+P"},
        {"BtnSavePdf", "存为PDF[&S]...", {this, &TPrinterPreview::savePdf}, "document-save", "Ctrl+S"},
        {"BtnPrinterSetup", "打印机设置[&U]...", {this, &TPrinterPreview::changePaper}, "configure"},
        ui::separator,
        {"BtnFirstPage", "首页", [this] { edPage->setValue(1); }, "go-first", "Ctrl+Home"},
        {"BtnPriorPage", "上一页", {edPage, &QSpinBox::stepDown}, "go-previous", "PgUp"},
        {"BtnNextPage", "下一页", {edPage, &QSpinBox::stepUp}, "go-next", "PgDown"},
        {"BtnLastPage", "末页", [this] { edPage->setValue(edPage->maximum()); }, "go-last", "Ctrl+End"},
    };
    QToolBar* bar = ui::toolBar(this, "ToolBar1", output, Qt::ToolButtonTextBesideIcon);
    bar->addWidget(ui::panel("pnPage", ui::row({"第", edPage, lbPageCount, "  缩放：", cbZoom})));
    ui::fill(bar, this, {ui::separator, {"BtnClose", "关闭[&C]", {this, &QDialog::reject}, "dialog-close"}});
    ui::findAction(this, "BtnPrinterSetup")->setVisible(bool(makePages_));
    return bar;
}

bool TPrinterPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == desk_ && event->type() == QEvent::Resize)
        applyZoom();
    return Form::eventFilter(watched, event);
}

void TPrinterPreview::showPrintout()
{
    edPage->setMaximum(printout_.pageCount());
    lbPageCount->setText(QString("页，共 %1 页").arg(printout_.pageCount()));
    fillOutline();
    applyZoom();
    showPage();
}

void TPrinterPreview::fillOutline()
{
    tvOutline->clear();
    bool hasBookmarks = false;
    for (const Printout::Page& page : printout_.pages()) {
        auto* entry = new QTreeWidgetItem(tvOutline, {QString("第 %1 页").arg(tvOutline->topLevelItemCount() + 1)});
        for (const QString& title : page.bookmarks)
            entry->addChild(new QTreeWidgetItem({title}));
        hasBookmarks = hasBookmarks || !page.bookmarks.isEmpty();
    }
    tvOutline->expandAll();
    tvOutline->setHidden(!hasBookmarks);
}

void TPrinterPreview::showPage()
{
    const int page = edPage->value();
    sheet_->setMarks(printout_.pages()[page - 1].marks);
    desk_->verticalScrollBar()->setValue(0);
    for (const char* name : {"BtnFirstPage", "BtnPriorPage"})
        ui::findAction(this, name)->setEnabled(page > 1);
    for (const char* name : {"BtnNextPage", "BtnLastPage"})
        ui::findAction(this, name)->setEnabled(page < printout_.pageCount());
}

void TPrinterPreview::applyZoom()
{
    const QSizeF paper = printout_.paper().size();
    const QSize room = (desk_->size() - 2 * QSize(deskMargin, deskMargin)).expandedTo({100, 100});
    double scale = cbZoom->currentData().toInt() / 100.0 * logicalDpiX() / millimetresPerInch;
    if (cbZoom->currentIndex() == WholePage)
        scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    else if (cbZoom->currentIndex() == PageWidth)
        scale = (room.width() - desk_->verticalScrollBar()->sizeHint().width()) / paper.width();
    sheet_->setScale(paper, scale);
}

void TPrinterPreview::savePdf()
{
    const QString path = prompts::saveFile({.title = "存为PDF",
                                            .filter = "PDF 文件 (*.pdf)",
                                            .path = safeFileName(printout_.name()) + ".pdf",
                                            .defaultSuffix = "pdf"});
    if (path.isEmpty())
        return;
    const BusyCursor busy;
    printout_.savePdf(path);
}

void TPrinterPreview::changePaper()
{
    if (!setUpPrinter(this))
        return;
    printout_ = makePages_(chosenPaper());
    showPrintout();
}

void preview(Printout printout, QWidget* parent)
{
    TPrinterPreview(std::move(printout), {}, parent).showModal();
}

void preview(const PageMaker& makePages, QWidget* parent)
{
    TPrinterPreview(makePages(chosenPaper()), makePages, parent).showModal();
}

} // namespace orvane::printing
