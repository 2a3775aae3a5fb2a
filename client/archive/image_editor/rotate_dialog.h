// "旋转预览": the angle of a free rotation, tried on a small copy of the image.
#pragma once

#include "platform/imaging/operations.h"
#include "platform/widgets/form.h"

namespace orvane {
class ImageView;
}

namespace orvane::client {

class TfRotate : public Form {
public:
    /// Shows a copy of the image reduced to the preview's width.
    explicit TfRotate(const imaging::Image& image, QWidget* parent = nullptr);

    /// Counter-clockwise, in degrees.
    int angle() const;
    imaging::Antialiasing antialiasing() const;

private:
    void Edit1Change();
    void Button3Click();
    void Button4Click();

    imaging::Image preview_; ///< what each try starts from
    ImageView* const ImageEnView1;
    QSpinBox* const Edit1; ///< with its arrows, which stand for the up-down control
    QCheckBox* const CheckBox1;
};

} // namespace orvane::client
