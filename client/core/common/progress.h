// The windows that a long operation shows while it runs on the main thread. Only they take input meanwhile.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvane::client {

/// The user asked the running operation to stop. The outermost progress window clears it when it opens.
inline bool StopFlag = false;

/// Between two items: lets the windows paint and the cancel button be pressed, and tells whether to go on.
bool keepGoing();

/// Whether a progress window exists, shown or cancelled.
bool isOperationRunning();

/// Shown for as long as it lives.
class ProgressWindow : public QDialog {
public:
    ~ProgressWindow() override;

    /// Counts one item, or several, as done and then does as `keepGoing`.
    bool advance(qsizetype items = 1);

protected:
    ProgressWindow(const QString& name, const QString& caption);
    /// Shows the window with the cancel button below `gauges`, of which `total` counts the items.
    void start(QLayout* gauges, QProgressBar* total, qsizetype items, QSize size);

private:
    void reject() override;

    QProgressBar* total_ = nullptr;
};

class TFormProgress : public ProgressWindow {
public:
    explicit TFormProgress(const QString& caption, qsizetype items = 0);

    QProgressBar* const Gauge1;
};

/// For a list of files, each with a progress of its own.
class TFormProgressList : public ProgressWindow {
public:
    TFormProgressList(const QString& caption, qsizetype items);

    /// Names the file that is worked on next.
    void beginFile(const QString& name);

    QLabel* const lbFileName;
    QProgressBar* const GaugeCur;
    QProgressBar* const GaugeAll;
};

} // namespace orvane::client
