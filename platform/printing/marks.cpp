#include "platform/printing/marks.h"

#include "platform/base/error.h"
#include "platform/printing/paper.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

namespace orvane::printing {

namespace {

constexpr double millimetresPerPoint = millimetresPerInch / 72;
constexpr int fontPixelsPerPoint = 10;
constexpr double baselineInSquare = 0.88;
constexpr double picturePixelsPerMillimetre = 300 / millimetresPerInch;
constexpr int pictureQuality = 95;
constexpr double cornerRadius = 3;

template<typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template<typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

QStringList familiesFor(const QString& family)
{
    const QString standIn = family == heiTi ? "Noto Sans CJK SC" : "Noto Serif CJK SC";
    return QFontDatabase::hasFamily(family) ? QStringList{family, standIn} : QStringList{standIn};
}

QPen penOf(const Stroke& stroke)
{
    return stroke.width > 0 ? QPen(stroke.color, stroke.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                            : QPen(Qt::NoPen);
}

void draw(QPainter& painter, const TextMark& mark)
{
    const double condensed = mark.room > 0 ? mark.room / std::max(mark.room, mark.style.widthOf(mark.text)) : 1;
    painter.translate(mark.topLeft + QPointF(0, mark.style.height() * baselineInSquare));
    painter.scale(TextStyle::fontUnit * condensed, TextStyle::fontUnit);
    painter.setFont(mark.style.font());
    painter.setPen(mark.style.color);
    painter.drawText(QPointF(), mark.text);
}

void draw(QPainter& painter, const LineMark& mark)
{
    painter.setPen(penOf(mark.stroke));
    painter.drawLine(mark.line);
}

void draw(QPainter& painter, const ShapeMark& mark)
{
    painter.setPen(penOf(mark.stroke));
    painter.setBrush(mark.fill.isValid() ? QBrush(mark.fill) : QBrush());
    switch (mark.shape) {
    case Shape::Rectangle: painter.drawRect(mark.box); break;
    case Shape::RoundedRectangle: painter.drawRoundedRect(mark.box, cornerRadius, cornerRadius); break;
    case Shape::Ellipse: painter.drawEllipse(mark.box); break;
    }
}

void draw(QPainter& painter, const PictureMark& mark)
{
    if (painter.hasClipping() && !painter.clipBoundingRect().intersects(mark.box))
        return;
    QImage pixels = mark.picture.decoded();
    // On a screen the painter's own shrinking skips pixels, which makes photographs grainy.
    const QSize shown = painter.deviceTransform().mapRect(mark.box).size().toSize();
    if (painter.paintEngine()->type() == QPaintEngine::Raster && shown.width() < pixels.width())
        pixels = pixels.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(mark.box, pixels);
}

} // namespace

const double TextStyle::fontUnit = millimetresPerPoint / fontPixelsPerPoint;

double TextStyle::height() const
{
    return points * millimetresPerPoint;
}

double TextStyle::widthOf(const QString& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(text) * fontUnit;
}

QFont TextStyle::font() const
{
    QFont font(familiesFor(family));
    font.setPixelSize(qRound(points * fontPixelsPerPoint));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shaping picks glyph variants, of digits for one, that cannot be searched for in a PDF file.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

Picture::Picture(const QImage& image, QSizeF printedSize)
{
    const QSize held = pixelsFor(printedSize).boundedTo(image.size());
    const QImage pixels = image.scaled(held, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const bool isPhotograph = image.depth() > 1 && !image.hasAlphaChannel();
    QBuffer buffer(&bytes_);
    if (!(isPhotograph ? pixels.save(&buffer, "JPEG", pictureQuality) : pixels.save(&buffer, "PNG")))
        throw Error("无法准备要打印的图像。");
    bytes_.squeeze();
}

QSize Picture::pixelsFor(QSizeF printedSize)
{
    return (printedSize * picturePixelsPerMillimetre).toSize().expandedTo({1, 1});
}

QImage Picture::decoded() const
{
    static std::pair<QByteArray, QImage> last;
    if (!last.first.isSharedWith(bytes_))
        last = {bytes_, QImage::fromData(bytes_)};
    return last.second;
}

PictureMark fitted(const QImage& image, const QRectF& frame)
{
    QRectF box({}, QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatio));
    box.moveCenter(frame.center());
    return {box, Picture(image, box.size())};
}

QRectF boundsOf(const Mark& mark)
{
    const Overloaded bounds{
        [](const TextMark& text) {
            return QRectF(text.topLeft, QSizeF(text.style.widthOf(text.text), text.style.height()));
        },
        [](const LineMark& line) { return QRectF(line.line.p1(), line.line.p2()).normalized(); },
        [](const auto& boxed) { return boxed.box; },
    };
    return std::visit(bounds, mark);
}

Mark moved(Mark mark, QPointF offset)
{
    const Overloaded move{
        [&](TextMark& text) { text.topLeft += offset; },
        [&](LineMark& line) { line.line.translate(offset); },
        [&](auto& boxed) { boxed.box.translate(offset); },
    };
    std::visit(move, mark);
    return mark;
}

void paint(QPainter& painter, const Marks& marks)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const Mark& mark : marks) {
        painter.save();
        std::visit([&](const auto& kind) { draw(painter, kind); }, mark);
        painter.restore();
    }
}

} // namespace orvane::printing
