// The rules of the image editor that need no window: its undo steps, the arithmetic of its dialogs and of its zoom
// box, and when red-eye removal asks first.
#pragma once

#include "platform/imaging/image.h"

#include <QRect>

#include <deque>
#include <optional>

namespace orvane::client {

/// The images before the last edits, the latest last. The oldest goes when an eleventh comes.
class UndoList {
public:
    static constexpr int maxSteps = 10;

    void save(const imaging::Image& image);
    bool canUndo() const { return !steps_.empty(); }
    int count() const { return int(steps_.size()); }
    /// Gives the image of the last step and drops the step. Only when `canUndo`.
    imaging::Image undo();
    void clear() { steps_.clear(); }

private:
    std::deque<imaging::Image> steps_;
};

/// The rotation dialog's angle after a quarter turn: (angle - 90) or (angle + 90), the remainder of 360 with the
/// sign of the angle, so that clockwise from 0 is -90 and counter-clockwise from 270 is 0.
int quarterTurned(int angle, bool clockwise);

/// The side that keeps the proportions of `current` when the other becomes `typed`: typed x that side / this side,
/// rounded to the nearest, halves to even. `Qt::Horizontal` means that the width was typed.
int lockedSide(int typed, QSize current, Qt::Orientation typedSide);

/// What a text of the zoom box asks for: nothing for "Fit" (fit the image), else a zoom in percent cut to a tenth.
/// A text that is no number gives 10.
std::optional<double> zoomOfText(const QString& text);

/// A zoom as the box shows it: "##0.0".
QString zoomText(double percent);

/// Whether the area of a red-eye removal is so large that the user is asked whether it is right: its corners lie
/// more than 100 columns or rows apart.
bool redEyeAreaIsLarge(QRect area);

/// The threshold typed into the black-and-white dialog; 0 when it is no whole number.
int thresholdOfText(const QString& text);

} // namespace orvane::client
