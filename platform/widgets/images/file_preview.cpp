#include "platform/widgets/images/file_preview.h"

#include "platform/imaging/reading.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/images/image_view.h"
#include "platform/widgets/layouts.h"

#include <QFileInfo>

namespace orvane {
namespace {

constexpr QSize previewBox{220, 180};

/// Passing over a film or a huge scan in the list must not stall the dialog.
constexpr qint64 largestPreviewedFile = 128 << 20;

} // namespace

FilePreview::FilePreview()
    : view_(ui::make<ImageView>("PreviewImage"))
    , facts_(ui::label("PreviewFacts"))
{
    view_->setMinimumSize(previewBox);
    view_->setFocusPolicy(Qt::NoFocus);
    facts_->setAlignment(Qt::AlignCenter);
    setLayout(ui::column({ui::grow(view_), facts_}));
    layout()->setContentsMargins({});
}

void FilePreview::showFile(const QString& path)
{
    view_->clear();
    facts_->clear();
    const QFileInfo file(path);
    if (!file.isFile())
        return;

    std::optional<imaging::Image> image;
    if (file.isReadable() && file.size() <= largestPreviewedFile)
        image = imaging::tryReadImage(path, {.reducedFor = view_->size()});
    if (!image) {
        facts_->setText("无法预览");
        return;
    }
    facts_->setText(QString("%1 × %2  %3  %4 KB")
                        .arg(image->fullSize.width())
                        .arg(image->fullSize.height())
                        .arg(imaging::GetBitDepthText(image->pixelFormat))
                        .arg((file.size() + 1023) / 1024));
    view_->setImage(std::move(*image));
}

} // namespace orvane
