// What the pages of the printing window share.
#pragma once

#include "platform/dataset/record.h"
#include "platform/printing/printout.h"

#include <QWidget>

namespace orvane::client {

/// The selected records of the list, or all of it when none is selected.
using ChosenRecords = std::function<QList<Record>()>;

QVariantList keysOf(const QList<Record>& records);

using PrintJob = std::function<std::optional<printing::Printout>(const printing::Advance&)>;

/// Runs the job under a progress window. Throws `Abort` when the user cancels it.
printing::Printout withProgress(const QString& caption, qsizetype items, const PrintJob& job);

class PrintPage : public QWidget {
public:
    PrintPage(const QString& name, const QString& caption);

    /// The window is closing.
    virtual void leave() {}
};

} // namespace orvane::client
