#include "client/archive/printing/print_window.h"

namespace orvane::client {

TFormPrnPhotoDoc::TFormPrnPhotoDoc(PrintPage* page)
    : Form("FormPrnPhotoDoc", "照片打印")
    , page_(page)
{
    auto* pages = ui::make<QTabWidget>("PageControl1");
    pages->addTab(page, page->windowTitle());
    pages->setMinimumWidth(420);
    setLayout(ui::column({ui::grow(pages), ui::buttonRow({exitButton("ExitBtn")})}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormPrnPhotoDoc::FormClose()
{
    // Settings that cannot be stored are reported, but do not keep the window open.
    runCommand({page_, &PrintPage::leave});
}

} // namespace orvane::client
