// Values in the form in which a grid column or a label shows them.
#pragma once

#include <QVariant>

namespace orvane {

/// Dates take a format such as "yyyy.mm.dd  hh:nn:ss" or "h:nn:ss". Numbers take one such as "#,##0.00": a comma
/// groups the thousands, and the zeros after the point are the decimals. Without a format it is `displayText`.
QString formatted(const QVariant& value, const QString& format);

} // namespace orvane
