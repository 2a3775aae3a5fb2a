// Sheets of paper, measured in millimetres.
#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace orvane::printing {

constexpr double millimetresPerInch = 25.4;
constexpr double smallestPaperSide = 20;
constexpr double largestPaperSide = 2000;

/// A length that is given in dots of a 600 dpi printer.
constexpr double dots(double count)
{
    return count * millimetresPerInch / 600;
}

struct PaperFormat {
    const char* name;
    int width;
    int height;
};

constexpr PaperFormat paperFormats[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"B4", 250, 354}, {"B5", 182, 257},
};

struct Paper {
    QSizeF upright{210, 297};
    bool landscape = false;

    /// One of `paperFormats`; any other name stands for the given width and height.
    void SetPaperSize(const QString& name, double width = 0, double height = 0);

    /// The name in `paperFormats`; empty for a size of the user's own.
    QString formatName() const;

    /// Width and height as the page is read.
    QSizeF size() const { return landscape ? upright.transposed() : upright; }

    QPageLayout layout() const;

    friend bool operator==(const Paper&, const Paper&) = default;
};

} // namespace orvane::printing
