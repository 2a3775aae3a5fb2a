#include "client/archive/image_editor/resize_dialog.h"

#include "client/archive/image_editor/editor_rules.h"

#include <QSignalBlocker>

namespace orvane::client {
namespace {

constexpr int largestSide = 65535;

} // namespace

TfResize::TfResize(QSize current, QWidget* parent)
    : Form("fResize", "调整图像大小", {}, parent)
    , current_(current)
    , Edit1(ui::spinBox("Edit1", 0, largestSide, current.width()))
    , Edit2(ui::spinBox("Edit2", 0, largestSide, current.height()))
    , CheckBox1(ui::checkBox("CheckBox1", "锁定宽高比", true))
    , ComboBox1(ui::comboBox("ComboBox1", imaging::filterNames()))
{
    setLayout(ui::column({
        ui::form({{"宽[像素]", Edit1}, {"高[像素]", Edit2}, {{}, CheckBox1}, {"过滤", ComboBox1}}),
        ui::buttonRow({okButton(), cancelButton()}),
    }));
    onSignal(Edit1, &QSpinBox::valueChanged, this, &TfResize::Edit1Change);
    onSignal(Edit2, &QSpinBox::valueChanged, this, &TfResize::Edit2Change);
}

QSize TfResize::chosenSize() const
{
    return {Edit1->value(), Edit2->value()};
}

imaging::Filter TfResize::filter() const
{
    return imaging::Filter(ComboBox1->currentIndex());
}

void TfResize::Edit1Change()
{
    if (!CheckBox1->isChecked())
        return;
    const QSignalBlocker quiet(Edit2); // the height must not set the width in turn
    Edit2->setValue(lockedSide(Edit1->value(), current_, Qt::Horizontal));
}

void TfResize::Edit2Change()
{
    if (!CheckBox1->isChecked())
        return;
    const QSignalBlocker quiet(Edit1);
    Edit1->setValue(lockedSide(Edit2->value(), current_, Qt::Vertical));
}

} // namespace orvane::client
