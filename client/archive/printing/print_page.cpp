#include "client/archive/printing/print_page.h"

#include "client/core/common/progress.h"
#include "platform/base/error.h"

namespace orvane::client {

QVariantList keysOf(const QList<Record>& records)
{
    QVariantList keys;
    for (const Record& record : records)
        keys.append(record.value("DocID"));
    return keys;
}

printing::Printout withProgress(const QString& caption, qsizetype items, const PrintJob& job)
{
    TFormProgress progress(caption, items);
    std::optional<printing::Printout> printout = job([&] { return progress.advance(); });
    if (!printout)
        throw Abort();
    return std::move(*printout);
}

PrintPage::PrintPage(const QString& name, const QString& caption)
{
    setObjectName(name);
    setWindowTitle(caption);
}

} // namespace orvane::client
