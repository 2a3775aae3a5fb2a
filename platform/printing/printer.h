// The printer and paper that the user chose for this run. All of it works on a computer without a printer.
#pragma once

#include "platform/printing/printout.h"

class QWidget;

namespace orvane::printing {

/// For printouts that have no paper of their own. A4 upright at the start.
Paper chosenPaper();

/// Where the printer can begin to print on this paper; its corner when there is no printer.
QPointF printableOrigin(const Paper& paper);

/// The dialog for printer, paper and orientation. Gives whether the user confirmed it.
bool setUpPrinter(QWidget* parent);

/// Asks for printer, pages and copies, and prints. Throws when that fails.
void print(const Printout& printout, int currentPage, QWidget* parent);

} // namespace orvane::printing
