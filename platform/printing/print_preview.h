// The window that shows a printout page by page, and sends it to a printer or a PDF file.
#pragma once

#include "platform/printing/printout.h"
#include "platform/widgets/form.h"

class QScrollArea;
class QTreeWidget;

namespace orvane::printing {

/// Lays a printout out on the given paper.
using PageMaker = std::function<Printout(const Paper&)>;

/// Shows the preview modally.
void preview(Printout printout, QWidget* parent);

/// The same on the chosen paper. The user may choose another in the preview.
void preview(const PageMaker& makePages, QWidget* parent);

class TPrinterPreview : public Form {
    Q_OBJECT

public:
    TPrinterPreview(Printout printout, PageMaker makePages, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Sheet;

    QWidget* makeToolBar();
    void showPrintout();
    void fillOutline();
    void showPage();
    void applyZoom();
    void savePdf();
    void changePaper();

    Printout printout_;
    PageMaker makePages_;
    Sheet* sheet_;
    QScrollArea* desk_;
    QTreeWidget* tvOutline;
    QSpinBox* edPage;
    QLabel* lbPageCount;
    QComboBox* cbZoom;
};

} // namespace orvane::printing
