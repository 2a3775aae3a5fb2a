// Running a dialog.
#pragma once

#include <QDialog>

namespace orvane {

/// `exec`, over the window whose command opens it (or else the window in front), and with a cursor that invites an
/// answer even in the middle of long work.
int runModal(QDialog& dialog);

} // namespace orvane
