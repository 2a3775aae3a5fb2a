#include "platform/widgets/grid_column.h"

#include "platform/widgets/display_format.h"

namespace orvane {

QString GridColumn::textOf(const Record& row) const
{
    const QString text = row.hasField(field) ? formatted(row.value(field), format) : QString();
    return masked ? QString(text.size(), '*') : text;
}

} // namespace orvane
