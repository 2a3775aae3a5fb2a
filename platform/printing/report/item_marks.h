// What one item of a template puts on the page. The report engine and the designer both draw with this.
#pragma once

#include "platform/printing/report/report_template.h"

namespace orvane::printing {

/// What a bound item shows.
struct ItemContent {
    QString text;
    QImage photograph;
};

struct DrawnItem {
    Marks marks; ///< placed as the item's box is
    double height = 0;
};

/// Text that its box does not hold is left out, unless the item stretches and `mayGrow`. An image without a picture
/// is an empty frame.
DrawnItem drawItem(const ReportItem& item, const ItemContent& content, bool mayGrow);

} // namespace orvane::printing
