// A dialog that offers a list of adjustments, each with its settings, and shows the image before and after the chosen
// one while the settings change. The colour and the effect dialogs are two lists of it.
#pragma once

#include "platform/imaging/image.h"
#include "platform/widgets/form.h"

#include <vector>

class QListWidget;
class QStackedWidget;
class QDoubleSpinBox;

namespace orvane {
class ImageView;
}

namespace orvane::client {

struct Setting {
    QString name; ///< of its spin box
    QString caption;
    double minimum = 0;
    double maximum = 100;
    double initial = 0;
    int decimals = 0;
    /// A length in pixels of the image, which the reduced preview takes in proportion.
    bool isLength = false;
};

struct Adjustment {
    QString name; ///< of its page
    QString caption;
    std::vector<Setting> settings;
    /// Takes the values in the order of `settings`.
    std::function<imaging::Image(const imaging::Image&, const std::vector<double>&, const imaging::Progress&)> apply;

    /// The adjustment with every setting at its initial value.
    imaging::Image applyInitial(const imaging::Image& image) const;
};

class PreviewsDialog : public Form {
public:
    PreviewsDialog(const QString& name, const QString& caption, std::vector<Adjustment> adjustments,
                   const imaging::Image& image, QWidget* parent = nullptr);

    /// The chosen adjustment, with the settings as they stand, on the whole image.
    imaging::Image result(const imaging::Image& image, const imaging::Progress& progress = {}) const;

private:
    QWidget* pageOf(const Adjustment& adjustment);
    std::vector<double> values(const Adjustment& adjustment, double lengthScale) const;
    void showResult();

    const std::vector<Adjustment> adjustments_;
    imaging::Image preview_;
    double previewScale_ = 1;
    QListWidget* const lbAdjustments;
    QStackedWidget* const pcSettings;
    ImageView* const ImageBefore;
    ImageView* const ImageAfter;
};

/// Runs the dialog on the image and gives the result of the chosen adjustment; nothing when it was cancelled.
std::optional<imaging::Image> choosePreviewed(const QString& name, const QString& caption,
                                              const std::vector<Adjustment>& adjustments, const imaging::Image& image,
                                              QWidget* parent, const imaging::Progress& progress);

} // namespace orvane::client
