#include "platform/printing/image_printout.h"

#include "platform/printing/print_preview.h"
#include "platform/widgets/busy_cursor.h"

namespace orvane::printing {

void previewImage(const QImage& image, const QString& name, QWidget* parent)
{
    constexpr double margin = 8;
    const auto makePage = [&](const Paper& paper) {
        const BusyCursor busy;
        Printout printout(name, paper);
        printout.add(fitted(image, QRectF({}, paper.size()).adjusted(margin, margin, -margin, -margin)));
        return printout;
    };
    preview(makePage, parent);
}

} // namespace orvane::printing
