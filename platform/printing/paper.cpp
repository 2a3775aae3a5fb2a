#include "platform/printing/paper.h"

namespace orvane::printing {

void Paper::SetPaperSize(const QString& name, double width, double height)
{
    upright = {width, height};
    for (const PaperFormat& format : paperFormats) {
        if (name == format.name)
            upright = QSizeF(format.width, format.height);
    }
}

QString Paper::formatName() const
{
    for (const PaperFormat& format : paperFormats) {
        if (upright == QSizeF(format.width, format.height))
            return format.name;
    }
    return {};
}

QPageLayout Paper::layout() const
{
    return {QPageSize(upright, QPageSize::Millimeter, {}, QPageSize::ExactMatch),
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter};
}

} // namespace orvane::printing
