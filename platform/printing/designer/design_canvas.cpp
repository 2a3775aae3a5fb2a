#include "platform/printing/designer/design_canvas.h"

#include "platform/printing/report/item_marks.h"
#include "platform/widgets/commands.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvane::printing {

namespace {

constexpr double scale = 4; ///< pixels to the millimetre
constexpr double border = 12;
constexpr double captionHeight = 22;
constexpr double gripReach = 4;
constexpr double smallestSide = 1;
constexpr BandIndex bands[] = {HeaderBand, DetailBand, FooterBand};
const QString dragging = "drag";

constexpr Qt::Edges handles[] = {
    Qt::RightEdge | Qt::BottomEdge,
    Qt::LeftEdge | Qt::TopEdge,
    Qt::RightEdge | Qt::TopEdge,
    Qt::LeftEdge | Qt::BottomEdge,
    Qt::RightEdge,
    Qt::LeftEdge,
    Qt::BottomEdge,
    Qt::TopEdge,
};

QRectF handleOf(const QRectF& box, Qt::Edges edges)
{
    const double x = edges & Qt::LeftEdge ? box.left() : edges & Qt::RightEdge ? box.right() : box.center().x();
    const double y = edges & Qt::TopEdge ? box.top() : edges & Qt::BottomEdge ? box.bottom() : box.center().y();
    return {x - gripReach + 1, y - gripReach + 1, 2 * gripReach - 2, 2 * gripReach - 2};
}

/// To half a millimetre, between the limits; the lower one holds where they cross.
double snapped(double millimetres, double least, double most)
{
    return std::max(least, std::min(std::round(millimetres * 2) / 2, most));
}

QRectF placedIn(const QRectF& band, QPointF topLeft, QSizeF size)
{
    return {
        {snapped(topLeft.x(), 0, band.width() - size.width()), snapped(topLeft.y(), 0, band.height() - size.height())},
        size};
}

QString placeholderOf(const ReportItem& item)
{
    if (item.variable != Variable::None)
        return "<" + captionOf(item.variable) + ">";
    return item.field.isEmpty() ? item.text : "[" + item.field + "]";
}

Marks marksOf(const Band& band)
{
    Marks marks;
    for (const ReportItem& item : band.items) {
        marks += drawItem(item, {placeholderOf(item)}, false).marks;
        if (item.kind == ItemKind::Image && item.picture.isEmpty())
            marks.append(TextMark{item.box.topLeft() + QPointF(1, 1), "[记录的照片]", {.color = Qt::gray}});
    }
    return marks;
}

} // namespace

DesignCanvas::DesignCanvas(Design& design)
    : design_(design)
{
    setObjectName("DesignCanvas");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    onSignal(&design, &Design::changed, this, &DesignCanvas::followDesign);
    followDesign();
}

void DesignCanvas::setTool(std::optional<ItemKind> tool)
{
    tool_ = tool;
}

QPointF DesignCanvas::pointOf(BandIndex band, QPointF millimetres) const
{
    double top = border + captionHeight;
    for (int above = 0; above < band; ++above)
        top += design_.report().bands[above].height * scale + captionHeight;
    return QPointF(border, top) + millimetres * scale;
}

QRectF DesignCanvas::rectOf(BandIndex band, const QRectF& millimetres) const
{
    return {pointOf(band, millimetres.topLeft()), millimetres.size() * scale};
}

QRectF DesignCanvas::boxOf(BandIndex band) const
{
    return {0, 0, design_.report().printArea().width(), design_.report().bands[band].height};
}

BandIndex DesignCanvas::bandAt(QPointF point) const
{
    for (const BandIndex band : bands) {
        if (point.y() <= rectOf(band, boxOf(band)).bottom() + gripReach)
            return band;
    }
    return FooterBand;
}

DesignCanvas::Grip DesignCanvas::gripAt(QPointF point) const
{
    if (const ReportItem* selected = design_.selectedItem()) {
        const QRectF box = rectOf(design_.selection().band, selected->box);
        for (const Qt::Edges edges : handles) {
            if (handleOf(box, edges).contains(point))
                return {Grip::ItemEdges, design_.selection(), edges};
        }
    }
    const BandIndex band = bandAt(point);
    const QList<ReportItem>& items = design_.report().bands[band].items;
    for (qsizetype index = items.size() - 1; index >= 0; --index) {
        if (rectOf(band, items[index].box).adjusted(-1, -1, 1, 1).contains(point))
            return {Grip::Item, {band, index}};
    }
    const bool isAtBottom = qAbs(point.y() - rectOf(band, boxOf(band)).bottom()) <= gripReach;
    return {isAtBottom ? Grip::BandBottom : Grip::Band, {band}};
}

Qt::CursorShape DesignCanvas::cursorAt(QPointF point) const
{
    if (tool_)
        return Qt::CrossCursor;
    const Grip grip = gripAt(point);
    if (grip.kind != Grip::ItemEdges)
        return grip.kind == Grip::Item   ? Qt::SizeAllCursor
               : grip.kind == Grip::Band ? Qt::ArrowCursor
                                         : Qt::SplitVCursor;
    const bool across = grip.edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool down = grip.edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (across != down)
        return across ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    const bool falls = grip.edges.testFlag(Qt::LeftEdge) == grip.edges.testFlag(Qt::TopEdge);
    return falls ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

void DesignCanvas::followDesign()
{
    QRectF extent = rectOf(FooterBand, boxOf(FooterBand));
    for (const BandIndex index : bands) {
        const Band& band = design_.report().bands[index];
        if (band != drawn_[index])
            marks_[index] = marksOf(band);
        drawn_[index] = band;
        for (const ReportItem& item : band.items)
            extent |= rectOf(index, item.box);
    }
    setFixedSize(qCeil(extent.right() + border), qCeil(extent.bottom() + border));
    update();
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const BandIndex band : bands)
        paintBand(painter, band);
    if (const ReportItem* selected = design_.selectedItem()) {
        const QRectF box = rectOf(design_.selection().band, selected->box);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(box);
        for (const Qt::Edges edges : handles)
            painter.fillRect(handleOf(box, edges), palette().highlight());
    }
}

void DesignCanvas::paintBand(QPainter& painter, BandIndex band) const
{
    const QRectF area = rectOf(band, boxOf(band));
    const QRectF caption(area.left(), area.top() - captionHeight, area.width(), captionHeight);
    const bool isSelected = design_.selection() == Selection{band};
    painter.fillRect(caption, isSelected ? palette().highlight() : palette().button());
    painter.setPen(palette().color(isSelected ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(caption.adjusted(6, 0, 0, 0), Qt::AlignVCenter, captionOf(band));

    constexpr double gridStep = 5 * scale;
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::lightGray);
    for (double y = area.top() + gridStep; y < area.bottom(); y += gridStep) {
        for (double x = area.left() + gridStep; x < area.right(); x += gridStep)
            painter.drawPoint(QPointF(x, y));
    }
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
    for (const ReportItem& item : drawn_[band].items)
        painter.drawRect(rectOf(band, item.box));

    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    paint(painter, marks_[band]);
    painter.restore();
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (tool_ && event->button() == Qt::LeftButton) {
        runCommand([&] { place(*tool_, point); });
        emit toolUsed();
        return;
    }
    const Grip grip = gripAt(point);
    design_.select(grip.target);
    if (event->button() == Qt::LeftButton && grip.kind != Grip::Band)
        drag_ = {grip, point, design_.selectedItem() ? design_.selectedItem()->box : boxOf(grip.target.band)};
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_) {
        setCursor(cursorAt(event->position()));
        return;
    }
    // A click that only selects must not move the item onto the grid.
    drag_->hasBegun = drag_->hasBegun || (event->position() - drag_->from).manhattanLength() >= gripReach;
    if (drag_->hasBegun)
        runCommand([&] { dragTo(event->position()); });
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    drag_.reset();
    design_.endGesture();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    static const QHash<int, QPointF> steps = {
        {Qt::Key_Left, {-0.5, 0}}, {Qt::Key_Right, {0.5, 0}}, {Qt::Key_Up, {0, -0.5}}, {Qt::Key_Down, {0, 0.5}}};
    const ReportItem* item = design_.selectedItem();
    if (!item || !steps.contains(event->key()))
        return QWidget::keyPressEvent(event);
    const BandIndex band = design_.selection().band;
    const QRectF box = placedIn(boxOf(band), item->box.topLeft() + steps[event->key()], item->box.size());
    runCommand([&] { design_.moveItem(band, box, "nudge"); });
}

void DesignCanvas::place(ItemKind kind, QPointF point)
{
    const BandIndex band = bandAt(point);
    ReportItem item = newItem(kind);
    item.box = placedIn(boxOf(band), (point - pointOf(band, {})) / scale, item.box.size());
    design_.addItem(band, item);
}

void DesignCanvas::dragTo(QPointF point)
{
    const QPointF distance = (point - drag_->from) / scale;
    const BandIndex band = drag_->grip.target.band;
    if (drag_->grip.kind == Grip::Item) {
        dragItem(point);
    } else if (drag_->grip.kind == Grip::ItemEdges) {
        dragEdges(distance);
    } else {
        const double height = snapped(drag_->box.height() + distance.y(), 0, design_.roomFor(band));
        design_.change([&](ReportTemplate& report) { report.bands[band].height = height; }, dragging);
    }
}

/// The item follows the mouse into any band that is high enough for it.
void DesignCanvas::dragItem(QPointF point)
{
    const QPointF corner = pointOf(drag_->grip.target.band, drag_->box.topLeft()) + point - drag_->from;
    BandIndex band = bandAt(point);
    if (boxOf(band).height() < drag_->box.height())
        band = design_.selection().band;
    design_.moveItem(band, placedIn(boxOf(band), (corner - pointOf(band, {})) / scale, drag_->box.size()), dragging);
}

void DesignCanvas::dragEdges(QPointF distance)
{
    const auto& [kind, target, edges] = drag_->grip;
    const QRectF band = boxOf(target.band);
    QRectF box = drag_->box;
    if (edges & Qt::LeftEdge)
        box.setLeft(snapped(box.left() + distance.x(), 0, box.right() - smallestSide));
    if (edges & Qt::RightEdge)
        box.setRight(snapped(box.right() + distance.x(), box.left() + smallestSide, band.right()));
    if (edges & Qt::TopEdge)
        box.setTop(snapped(box.top() + distance.y(), 0, box.bottom() - smallestSide));
    if (edges & Qt::BottomEdge) {
        const double highest = std::min(box.top() + smallestSide, band.bottom());
        box.setBottom(snapped(box.bottom() + distance.y(), highest, band.bottom()));
    }
    design_.moveItem(target.band, box, dragging);
}

} // namespace orvane::printing
