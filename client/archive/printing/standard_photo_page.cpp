#include "client/archive/printing/standard_photo_page.h"

#include "client/archive/printing/print_images.h"
#include "client/archive/printing/standard_photos.h"
#include "platform/base/error.h"
#include "platform/printing/print_preview.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {

StandardPhotoPage::StandardPhotoPage(const Record& record)
    : PrintPage("tsPhotoStd", "标准照")
    , cbPhotoSize(ui::comboBox("cbPhotoSize", standardPhotoSizes()))
    , edPhotoNum(ui::spinBox("edPhotoNum", 1, 999, 1))
    , imageView(ui::make<ImageView>("imageView"))
{
    constexpr int size3R = 14;
    cbPhotoSize->setCurrentIndex(size3R);
    imageView->setMinimumSize(420, 340);
    imageView->fit();
    imageView->setMouseTool(ImageView::MouseTool::Select);
    QPushButton* print =
        ui::button("BtnPrnStd", "打印标准照", {this, &StandardPhotoPage::BtnPrnStdClick}, "document-print");
    setLayout(ui::column({
        ui::form({{"照片尺寸", cbPhotoSize}, {"打印份数", ui::buttonRow({print}, {edPhotoNum})}}),
        ui::grow(imageView),
    }));
    connect(cbPhotoSize, &QComboBox::currentIndexChanged, this, &StandardPhotoPage::ShowSeleFrame);
    ShowPrnImg(record);
}

QSize StandardPhotoPage::photoSize() const
{
    return GetPrnPhotoSize(cbPhotoSize->currentText(), imageView->image().size());
}

void StandardPhotoPage::ShowPrnImg(const Record& record)
{
    const BusyCursor busy;
    imageView->setImage(imaging::Image::fromPixels(printImageOf(record)));
    ShowSeleFrame();
}

void StandardPhotoPage::ShowSeleFrame()
{
    if (!imageView->isEmpty() && !photoSize().isEmpty())
        imageView->setSelection(cropFrame(imageView->image().size(), photoSize()));
}

void StandardPhotoPage::BtnPrnStdClick()
{
    if (!imageView->hasSelection())
        return;
    const QSize photo = photoSize();
    if (photo.isEmpty()) {
        prompts::warning("请设置要打印的照片尺寸！");
        cbPhotoSize->setFocus();
        return;
    }
    const QImage part = imageView->image().pixels.copy(imageView->selection());
    const int copies = edPhotoNum->value();
    const auto makePages = [&](const printing::Paper& paper) {
        const bool fits = photo.width() <= paper.size().width() && photo.height() <= paper.size().height();
        if (!fits && !prompts::confirm("目前打印机的纸张设置小于要打印的照片的尺寸，是否继续打印？"))
            throw Abort();
        return withProgress("正在打印...", copies, std::bind_front(standardPhotoPages, part, photo, copies, paper));
    };
    printing::preview(makePages, this);
}

} // namespace orvane::client
