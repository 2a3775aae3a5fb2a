// The page of the printing window that prints a part of one photograph at a standard size.
#pragma once

#include "client/archive/printing/print_page.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/images/image_view.h"

namespace orvane::client {

class StandardPhotoPage : public PrintPage {
public:
    explicit StandardPhotoPage(const Record& record);

private:
    QSize photoSize() const;
    void ShowPrnImg(const Record& record);
    void ShowSeleFrame();
    void BtnPrnStdClick();

    QComboBox* const cbPhotoSize;
    QSpinBox* const edPhotoNum;
    ImageView* const imageView;
};

} // namespace orvane::client
