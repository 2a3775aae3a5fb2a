// The .rtm file: a report template as XML. docs/report-templates.md describes the format.
#pragma once

#include "platform/printing/report/report_template.h"

namespace orvane::printing {

inline const QString templateExtension = ".rtm";

/// A template is outside input: it names nothing that is run or loaded, and every value is checked.
/// Throws for a damaged file and for one in another format.
ReportTemplate loadTemplate(const QString& path);

void saveTemplate(const ReportTemplate& report, const QString& path);

} // namespace orvane::printing
