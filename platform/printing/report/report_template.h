// A report template: a page with a header, a detail band that is printed for each record, and a footer.
#pragma once

#include "platform/printing/paper.h"
#include "platform/printing/text_layout.h"

#include <QMarginsF>

#include <array>

namespace orvane::printing {

enum class ItemKind { Label, Memo, RichText, Image, Shape, Line };
enum class Variable { None, Date, Page, PageCount, RecordCount };

/// Each kind uses some of the members and leaves the others as they are here.
struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QRectF box; ///< millimetres from the band's top left corner

    // A label (one line) or memo (wrapped) shows its variable, else its field, else its text.
    Variable variable = Variable::None;
    QString field;
    QString text;
    QString dateFormat; ///< such as "yyyy-mm-dd hh:nn:ss"; empty for the usual form
    TextStyle style;
    Qt::Alignment alignment = Qt::AlignLeft;

    Paragraphs richText;
    bool stretches = false; ///< a memo or rich text in the detail band grows, and pushes down what lies below it

    QByteArray picture; ///< a PNG or JPEG file; an image without one shows the record's photograph

    Shape shape = Shape::Rectangle;
    Stroke stroke;
    QColor fill; ///< invalid for none

    bool isPlainText() const { return kind == ItemKind::Label || kind == ItemKind::Memo; }
    bool wraps() const { return kind == ItemKind::Memo || kind == ItemKind::RichText; }

    friend bool operator==(const ReportItem&, const ReportItem&) = default;
};

struct Band {
    double height = 0;
    QList<ReportItem> items; ///< a later one covers an earlier one

    /// Where the lowest item ends.
    double usedHeight() const;

    friend bool operator==(const Band&, const Band&) = default;
};

enum BandIndex { HeaderBand, DetailBand, FooterBand };

struct ReportTemplate {
    Paper paper;
    QMarginsF margins{20, 20, 20, 20};
    std::array<Band, 3> bands{Band{12}, Band{60}, Band{10}};

    /// The paper inside the margins.
    QRectF printArea() const { return QRectF({}, paper.size()).marginsRemoved(margins); }

    /// Throws unless the three bands fit on the page together and hold their items.
    void check() const;

    friend bool operator==(const ReportTemplate&, const ReportTemplate&) = default;
};

// What a template may hold, in points and millimetres.
constexpr double smallestFont = 4;
constexpr double largestFont = 200;
constexpr double thickestStroke = 10;

/// Reads the picture of an image item. Throws unless it is a PNG or JPEG file of a sensible size.
QImage decodePicture(const QByteArray& picture);

} // namespace orvane::printing
