#include "platform/widgets/images/format_options.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layouts.h"

#include <QStackedLayout>

namespace orvane {
namespace {

QSpinBox* numberOption(const QString& name, int minimum, int maximum, int& option)
{
    QSpinBox* box = ui::spinBox(name, minimum, maximum, option);
    QObject::connect(box, &QSpinBox::valueChanged, box, [&option](int value) { option = value; });
    return box;
}

QCheckBox* flagOption(const QString& name, const QString& caption, bool& option)
{
    QCheckBox* box = ui::checkBox(name, caption, option);
    QObject::connect(box, &QCheckBox::toggled, box, [&option](bool checked) { option = checked; });
    return box;
}

/// The items are in the order of the enumeration.
template<typename Enumeration>
QComboBox* choiceOption(const QString& name, const QStringList& items, Enumeration& option)
{
    QComboBox* box = ui::comboBox(name, items);
    box->setCurrentIndex(int(option));
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&option](int index) { option = Enumeration(index); });
    return box;
}

} // namespace

FormatOptions::FormatOptions(imaging::WriteOptions& options)
    : QGroupBox("格式选项")
    , pages_(new QStackedLayout)
{
    using enum imaging::FileType;
    const auto addPage = [this](std::initializer_list<imaging::FileType> types, ui::Item content) {
        const int page = pages_->addWidget(ui::panel({}, ui::column({content, ui::stretch()})));
        for (const imaging::FileType type : types)
            pageOfType_[type] = page;
    };
    const QStringList tiffCompressions{"无压缩", "LZW", "PackBits", "Deflate", "CCITT Group 4（黑白）"};

    setLayout(ui::column({pages_}));
    addPage({}, "此格式没有选项");
    addPage({Jpeg}, ui::column({ui::form({{"质量", numberOption("JpegQuality", 1, 100, options.jpegQuality)}}),
                                flagOption("JpegProgressive", "渐进式", options.progressiveJpeg)}));
    addPage({Tiff}, ui::form({{"压缩", choiceOption("TiffCompression", tiffCompressions, options.tiffCompression)}}));
    addPage({Png}, ui::form({{"压缩级别", numberOption("PngCompression", 0, 9, options.pngCompression)}}));
    addPage({Jp2, J2k},
            ui::form({{"压缩比（1为无损）", numberOption("Jpeg2000Ratio", 1, 200, options.jpeg2000Ratio)}}));
}

void FormatOptions::showOptionsOf(imaging::FileType type)
{
    pages_->setCurrentIndex(pageOfType_.value(type, 0));
}

} // namespace orvane
