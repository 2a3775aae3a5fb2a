// Fills a report template with records.
#pragma once

#include "platform/dataset/record.h"
#include "platform/printing/printout.h"
#include "platform/printing/report/report_template.h"

#include <optional>

namespace orvane::printing {

struct ReportData {
    QString name;
    QList<Record> records;
    /// The field by which the outline lists each record.
    QString outlineField;
    /// A null image for a record without one. It need not be larger than it takes to fill `frame`, in millimetres.
    std::function<QImage(const Record&, QSizeF frame)> photograph;
};

/// The header shows the fields of the first record on its page, the footer those of the last. A field that the
/// records do not have prints empty. `advance` is called after each record; nothing comes back when it gives up.
std::optional<Printout> runReport(const ReportTemplate& report, const ReportData& data, const Advance& advance = {});

} // namespace orvane::printing
