#include "client/archive/image_editor/previews_dialog.h"

#include "platform/imaging/resampling.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/images/image_view.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSlider>
#include <QStackedWidget>

#include <cmath>

namespace orvane::client {
namespace {

constexpr QSize previewBox{300, 240};

QDoubleSpinBox* spinBoxOf(const Setting& setting)
{
    auto* box = ui::make<QDoubleSpinBox>(setting.name);
    box->setDecimals(setting.decimals);
    box->setRange(setting.minimum, setting.maximum);
    box->setSingleStep(std::pow(10.0, -setting.decimals));
    box->setValue(setting.initial);
    return box;
}

/// A slider that moves with the box, in its smallest steps.
QSlider* sliderFor(QDoubleSpinBox* box)
{
    const double unit = std::pow(10.0, box->decimals());
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(int(std::lround(box->minimum() * unit)), int(std::lround(box->maximum() * unit)));
    slider->setValue(int(std::lround(box->value() * unit)));
    slider->setMinimumWidth(160);
    QObject::connect(slider, &QSlider::valueChanged, box, [box, unit](int value) {
        if (std::lround(box->value() * unit) != value)
            box->setValue(value / unit);
    });
    QObject::connect(box, &QDoubleSpinBox::valueChanged, slider,
                     [slider, unit](double value) { slider->setValue(int(std::lround(value * unit))); });
    return slider;
}

ImageView* previewView(const QString& name)
{
    auto* view = ui::make<ImageView>(name);
    view->setMinimumSize(previewBox);
    view->setBackground(Qt::white);
    view->fit(ImageView::Fit::ShrinkOnly);
    return view;
}

} // namespace

imaging::Image Adjustment::applyInitial(const imaging::Image& image) const
{
    std::vector<double> initial;
    for (const Setting& setting : settings)
        initial.push_back(setting.initial);
    return apply(image, initial, {});
}

PreviewsDialog::PreviewsDialog(const QString& name, const QString& caption, std::vector<Adjustment> adjustments,
                               const imaging::Image& image, QWidget* parent)
    : Form(name, caption, {}, parent)
    , adjustments_(std::move(adjustments))
    , lbAdjustments(ui::make<QListWidget>("lbAdjustments"))
    , pcSettings(ui::make<QStackedWidget>("pcSettings"))
    , ImageBefore(previewView("ImageBefore"))
    , ImageAfter(previewView("ImageAfter"))
{
    if (!image.isNull()) {
        const QSize reduced =
            imaging::exceeds(image.size(), previewBox) ? imaging::fittedSize(image.size(), previewBox) : image.size();
        preview_ = reduced == image.size() ? image : imaging::resampled(image, reduced, imaging::Filter::Triangle);
        previewScale_ = double(reduced.width()) / image.width();
    }
    for (const Adjustment& adjustment : adjustments_) {
        lbAdjustments->addItem(adjustment.caption);
        pcSettings->addWidget(pageOf(adjustment));
    }
    lbAdjustments->setFixedWidth(lbAdjustments->sizeHintForColumn(0) + 24);
    ImageBefore->setImage(preview_);

    setLayout(ui::column({
        ui::grow(ui::row({
            lbAdjustments,
            ui::grow(ui::column({
                ui::row({ui::grow(ui::group("原图像", ImageBefore)), ui::grow(ui::group("预览", ImageAfter))}),
                ui::group("参数", pcSettings),
            })),
        })),
        ui::buttonRow({okButton(), cancelButton()}),
    }));

    connect(lbAdjustments, &QListWidget::currentRowChanged, pcSettings, &QStackedWidget::setCurrentIndex);
    onSignal(lbAdjustments, &QListWidget::currentRowChanged, this, [this] { showResult(); });
    lbAdjustments->setCurrentRow(0);
}

QWidget* PreviewsDialog::pageOf(const Adjustment& adjustment)
{
    std::vector<ui::FormEntry> entries;
    for (const Setting& setting : adjustment.settings) {
        QDoubleSpinBox* box = spinBoxOf(setting);
        entries.push_back({setting.caption, ui::row({ui::grow(sliderFor(box)), box})});
        onSignal(box, &QDoubleSpinBox::valueChanged, this, [this] { showResult(); });
    }
    if (entries.empty())
        entries.push_back({{}, ui::label({}, "此项无需设置参数。")});
    return ui::panel(adjustment.name, ui::column({ui::form(entries), ui::stretch()}));
}

std::vector<double> PreviewsDialog::values(const Adjustment& adjustment, double lengthScale) const
{
    std::vector<double> result;
    const QWidget* page = pcSettings->widget(int(&adjustment - adjustments_.data()));
    for (const Setting& setting : adjustment.settings) {
        const double value = page->findChild<QDoubleSpinBox*>(setting.name)->value();
        result.push_back(setting.isLength ? value * lengthScale : value);
    }
    return result;
}

imaging::Image PreviewsDialog::result(const imaging::Image& image, const imaging::Progress& progress) const
{
    const Adjustment& chosen = adjustments_.at(std::max(0, lbAdjustments->currentRow()));
    return chosen.apply(image, values(chosen, 1), progress);
}

void PreviewsDialog::showResult()
{
    if (preview_.isNull() || lbAdjustments->currentRow() < 0)
        return;
    const BusyCursor busy;
    const Adjustment& chosen = adjustments_.at(lbAdjustments->currentRow());
    ImageAfter->setImage(chosen.apply(preview_, values(chosen, previewScale_), {}));
}

std::optional<imaging::Image> choosePreviewed(const QString& name, const QString& caption,
                                              const std::vector<Adjustment>& adjustments, const imaging::Image& image,
                                              QWidget* parent, const imaging::Progress& progress)
{
    PreviewsDialog dialog(name, caption, adjustments, image, parent);
    if (!dialog.showModal())
        return std::nullopt;
    const BusyCursor busy;
    return dialog.result(image, progress);
}

} // namespace orvane::client
