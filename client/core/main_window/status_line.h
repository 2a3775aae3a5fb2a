// The line at the foot of the main window: the hint under the mouse, the record counter, the import size, the user.
#pragma once

#include <QLabel>

namespace orvane::client {

class StatusLine : public QWidget {
public:
    StatusLine();

    /// Says to what size images are reduced when they are read in; empty when they are not.
    void showImageSize(const QString& text) { lbImageSize->setText(text); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DisplayHint(const QWidget* control);
    void showCounter();

    QLabel* const LabelHint;
    QLabel* const LabelCont;
    QLabel* const lbImageSize;
};

} // namespace orvane::client
