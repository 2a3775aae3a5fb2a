#include "client/archive/image_editor/black_white_dialog.h"

#include "client/archive/image_editor/editor_rules.h"
#include "platform/imaging/operations.h"

namespace orvane::client {

TfConvBW::TfConvBW(QWidget* parent)
    : Form("fConvBW", "转换成黑白图像", {}, parent)
    , rdThreshold(ui::radioButton("rdThreshold", "域值", true))
    , rdDither(ui::radioButton("rdDither", "均值"))
    , Label1(ui::label("Label1", "域值"))
    , Edit1(ui::lineEdit("Edit1", "128"))
    , SpeedButton1(ui::make<QToolButton>("SpeedButton1"))
{
    SpeedButton1->setText("自动");
    SpeedButton1->setCheckable(true);
    GroupBox1 = ui::group("域值参数", ui::row({Label1, ui::grow(Edit1), SpeedButton1}), "GroupBox1");
    setLayout(ui::column({
        ui::group("抖动", ui::column({rdThreshold, rdDither}), "RadioGroup1"),
        GroupBox1,
        ui::buttonRow({okButton(), cancelButton()}),
    }));
    onSignal(rdThreshold, &QRadioButton::toggled, this, &TfConvBW::RadioGroup1Click);
    onSignal(SpeedButton1, &QToolButton::toggled, this, &TfConvBW::SpeedButton1Click);
}

imaging::Image TfConvBW::converted(const imaging::Image& image) const
{
    if (rdDither->isChecked())
        return imaging::dithered(image);
    const int threshold =
        SpeedButton1->isChecked() ? imaging::automaticThreshold(image) : thresholdOfText(Edit1->text());
    return imaging::thresholded(image, threshold);
}

void TfConvBW::RadioGroup1Click()
{
    GroupBox1->setEnabled(rdThreshold->isChecked());
}

void TfConvBW::SpeedButton1Click()
{
    Label1->setEnabled(!SpeedButton1->isChecked());
    Edit1->setEnabled(!SpeedButton1->isChecked());
}

} // namespace orvane::client
