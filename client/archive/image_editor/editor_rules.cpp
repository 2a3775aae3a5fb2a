#include "client/archive/image_editor/editor_rules.h"

#include <cmath>

namespace orvane::client {

void UndoList::save(const imaging::Image& image)
{
    steps_.push_back(image);
    if (steps_.size() > maxSteps)
        steps_.pop_front();
}

imaging::Image UndoList::undo()
{
    imaging::Image last = steps_.back();
    steps_.pop_back();
    return last;
}

int quarterTurned(int angle, bool clockwise)
{
    return (clockwise ? angle - 90 : angle + 90) % 360; // C++ keeps the sign of the dividend
}

int lockedSide(int typed, QSize current, Qt::Orientation typedSide)
{
    const bool width = typedSide == Qt::Horizontal;
    const double from = width ? current.width() : current.height();
    const double to = width ? current.height() : current.width();
    if (from <= 0)
        return 0;
    return int(std::nearbyint(typed * to / from)); // the rounding mode is to nearest, halves to even
}

std::optional<double> zoomOfText(const QString& text)
{
    if (text.trimmed().compare("Fit", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    bool isNumber = false;
    const double percent = text.trimmed().toDouble(&isNumber);
    if (!isNumber)
        return 10;
    // A typed 2.3 is 22.999... tenths in binary; it must not lose its last tenth.
    return std::trunc(percent * 10 + (percent < 0 ? -1e-9 : 1e-9)) / 10;
}

QString zoomText(double percent)
{
    return QString::number(percent, 'f', 1);
}

bool redEyeAreaIsLarge(QRect area)
{
    return area.right() - area.left() > 100 || area.bottom() - area.top() > 100;
}

int thresholdOfText(const QString& text)
{
    bool isNumber = false;
    const int threshold = text.trimmed().toInt(&isNumber);
    return isNumber ? threshold : 0;
}

} // namespace orvane::client
