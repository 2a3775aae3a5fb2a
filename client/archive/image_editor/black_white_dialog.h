// "转换成黑白图像": black and white by a threshold, given or found, or by ordered dithering.
#pragma once

#include "platform/imaging/image.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TfConvBW : public Form {
public:
    explicit TfConvBW(QWidget* parent = nullptr);

    /// The image in black and white, as the dialog was left.
    imaging::Image converted(const imaging::Image& image) const;

private:
    void RadioGroup1Click();
    void SpeedButton1Click();

    QRadioButton* const rdThreshold; ///< "域值"
    QRadioButton* const rdDither;    ///< "均值"
    QLabel* const Label1;
    QLineEdit* const Edit1;
    QToolButton* const SpeedButton1;
    QGroupBox* GroupBox1 = nullptr;
};

} // namespace orvane::client
