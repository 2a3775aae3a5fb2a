#include "client/archive/image_editor/rotate_dialog.h"

#include "client/archive/image_editor/editor_rules.h"
#include "platform/imaging/resampling.h"
#include "platform/widgets/images/image_view.h"

#include <QSignalBlocker>

namespace orvane::client {
namespace {

constexpr QSize previewSize{280, 210};

} // namespace

TfRotate::TfRotate(const imaging::Image& image, QWidget* parent)
    : Form("fRotate", "旋转预览", {}, parent)
    , ImageEnView1(ui::make<ImageView>("ImageEnView1"))
    , Edit1(ui::spinBox("Edit1", -359, 359, 0))
    , CheckBox1(ui::checkBox("CheckBox1", "消除锯刺"))
{
    if (!image.isNull()) {
        const QSize size(previewSize.width(),
                         std::max(1, int(qint64(previewSize.width()) * image.height() / image.width())));
        preview_ = imaging::resampled(image, size, imaging::Filter::Triangle);
    }
    ImageEnView1->setMinimumSize(previewSize);
    ImageEnView1->setBackground(Qt::white);
    setLayout(ui::row({
        ui::grow(ImageEnView1),
        ui::buttonColumn({
            ui::form({{"角度：", Edit1}}),
            CheckBox1,
            ui::button("Button3", "顺时针旋转90度", {this, &TfRotate::Button3Click}, "object-rotate-right"),
            ui::button("Button4", "逆时针旋转90度", {this, &TfRotate::Button4Click}, "object-rotate-left"),
            ui::stretch(),
            okButton(),
            cancelButton(),
        }),
    }));
    onSignal(Edit1, &QSpinBox::valueChanged, this, &TfRotate::Edit1Change);
    onSignal(CheckBox1, &QCheckBox::toggled, this, &TfRotate::Edit1Change);
    Edit1Change();
}

int TfRotate::angle() const
{
    return Edit1->value();
}

imaging::Antialiasing TfRotate::antialiasing() const
{
    return CheckBox1->isChecked() ? imaging::Antialiasing::On : imaging::Antialiasing::Off;
}

void TfRotate::Edit1Change()
{
    if (preview_.isNull())
        return;
    ImageEnView1->setImage(imaging::rotated(preview_, angle(), antialiasing()));
    ImageEnView1->fit();
}

void TfRotate::Button3Click()
{
    Edit1->setValue(quarterTurned(angle(), true));
}

void TfRotate::Button4Click()
{
    Edit1->setValue(quarterTurned(angle(), false));
}

} // namespace orvane::client
