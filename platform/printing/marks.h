// What can stand on a page: texts, lines, shapes and pictures, placed in millimetres.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>

#include <variant>

class QPainter;

namespace orvane::printing {

inline const QString songTi = "宋体";
inline const QString heiTi = "黑体";

struct TextStyle {
    QString family = songTi;
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    /// The height of a Chinese character. Texts are placed by this square, so a font that stands in for a missing
    /// one does not move them.
    double height() const;
    double widthOf(const QString& text) const;

    /// The font at a fixed large scale, `fontUnit` millimetres to the pixel, so that it measures alike on every device.
    QFont font() const;
    static const double fontUnit;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct Stroke {
    double width = 0.2; ///< 0 for none
    QColor color = Qt::black;

    friend bool operator==(const Stroke&, const Stroke&) = default;
};

enum class Shape { Rectangle, RoundedRectangle, Ellipse };

/// An image held no finer than it is printed, and compressed, so that a printout of any length stays small.
/// Copies share their bytes.
class Picture {
public:
    Picture(const QImage& image, QSizeF printedSize);

    /// The most pixels that are held for this size in millimetres.
    static QSize pixelsFor(QSizeF printedSize);

    /// Copies of one picture in a row give one image, which a PDF file then holds once.
    QImage decoded() const;

private:
    QByteArray bytes_;
};

struct TextMark {
    QPointF topLeft;
    QString text;
    TextStyle style;
    double room = 0; ///< a wider text is condensed to this width; 0 for no limit
};

struct LineMark {
    QLineF line;
    Stroke stroke;
};

struct ShapeMark {
    QRectF box;
    Stroke stroke;
    QColor fill; ///< invalid for none
    Shape shape = Shape::Rectangle;
};

struct PictureMark {
    QRectF box;
    Picture picture;
};

using Mark = std::variant<TextMark, LineMark, ShapeMark, PictureMark>;
using Marks = QList<Mark>;

/// The image as large as it fits into the frame in its own proportions, centred.
PictureMark fitted(const QImage& image, const QRectF& frame);

QRectF boundsOf(const Mark& mark);
Mark moved(Mark mark, QPointF offset);

/// One unit of the painter must be one millimetre.
void paint(QPainter& painter, const Marks& marks);

} // namespace orvane::printing
