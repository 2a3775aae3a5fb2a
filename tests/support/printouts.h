// Printouts as poppler reads them back from a PDF file. Link `test_printouts`.
#pragma once

#include "platform/printing/printout.h"
#include "tests/support/ui.h"

namespace orvane::test {

/// Places and sizes are millimetres from the paper's top left corner; pages count from 0.
class PrintedPdf {
public:
    explicit PrintedPdf(const QString& path);
    explicit PrintedPdf(const printing::Printout& printout);

    int pageCount() const { return int(pages_.size()); }
    /// To the nearest millimetre.
    QSize paperSize() const { return paperSize_; }

    /// Whether the page, or any page, shows the text. Blanks and line ends do not count.
    bool shows(const QString& text, int page = -1) const;
    /// The text of a page without blanks and line ends, in the order of printing.
    QString text(int page) const;
    /// The left end of the first word that begins with the text, halfway up its characters. Throws without one.
    QPointF placeOf(const QString& text, int page = 0) const;

    /// In the order of printing.
    QList<QRectF> imageBoxes(int page = 0) const;
    /// How many pixels the file holds of each image.
    QList<QSize> imageSizes() const;
    QColor colourAt(QPointF place, int page = 0) const;

private:
    struct Word {
        QString text;
        QRectF box;
    };

    QString path_;
    QSize paperSize_;
    QList<QList<Word>> pages_;
};

/// What the preview that is open saves as a PDF file.
PrintedPdf savedPdf(ScriptedUser& user, const QWidget& preview);

/// Runs a command that opens the print preview, saves what that shows, and closes it.
PrintedPdf printedBy(ScriptedUser& user, const std::function<void()>& command);

/// Matches a point, or a rectangle, to half a millimetre.
MATCHER_P2(IsAt, x, y, "")
{
    *result_listener << "which is at " << arg.x() << ", " << arg.y();
    return qAbs(arg.x() - x) <= 0.5 && qAbs(arg.y() - y) <= 0.5;
}

MATCHER_P4(IsBox, x, y, width, height, "")
{
    *result_listener << "which is " << arg.width() << " x " << arg.height() << " at " << arg.x() << ", " << arg.y();
    return std::max({qAbs(arg.x() - x), qAbs(arg.y() - y), qAbs(arg.width() - width), qAbs(arg.height() - height)})
           <= 0.5;
}

} // namespace orvane::test
