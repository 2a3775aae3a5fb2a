// "调整图像大小": the new width and height, with or without the proportions kept, and the filter.
#pragma once

#include "platform/imaging/resampling.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TfResize : public Form {
public:
    /// Starts on the current size and the filter "None".
    explicit TfResize(QSize current, QWidget* parent = nullptr);

    QSize chosenSize() const;
    imaging::Filter filter() const;

private:
    void Edit1Change();
    void Edit2Change();

    const QSize current_;
    QSpinBox* const Edit1;
    QSpinBox* const Edit2;
    QCheckBox* const CheckBox1;
    QComboBox* const ComboBox1;
};

} // namespace orvane::client
