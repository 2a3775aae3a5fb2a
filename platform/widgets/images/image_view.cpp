#include "platform/widgets/images/image_view.h"

#include "platform/widgets/application.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace orvane {
namespace {

constexpr double smallestScale = 0.01;
constexpr double largestScale = 32;
constexpr double zoomStep = 1.25;
constexpr int scrollStep = 24;

QBrush chessboard()
{
    constexpr int square = 8;
    QImage tile(2 * square, 2 * square, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.fillRect(0, 0, square, square, Qt::lightGray);
    painter.fillRect(square, square, square, square, Qt::lightGray);
    painter.end();
    return tile;
}

/// Dropping pixels down to a few times the wanted size first keeps a very large scan quick, and looks the same.
QImage reducedPart(const QImage& pixels, QRect source, QSize size)
{
    const QImage part = source == pixels.rect() ? pixels : pixels.copy(source);
    return part.scaled(part.size().boundedTo(3 * size)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QCursor cursorOf(ImageView::MouseTool tool)
{
    switch (tool) {
    case ImageView::MouseTool::None: break;
    case ImageView::MouseTool::Select: return Qt::CrossCursor;
    case ImageView::MouseTool::Scroll: return Qt::OpenHandCursor;
    case ImageView::MouseTool::ZoomAndScroll: return QCursor(themeIcon("zoom-in").pixmap(22));
    }
    return Qt::ArrowCursor;
}

} // namespace

ImageView::ImageView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Window);
    horizontalScrollBar()->setSingleStep(scrollStep);
    verticalScrollBar()->setSingleStep(scrollStep);
}

void ImageView::setImage(imaging::Image image)
{
    const bool resized = image.size() != image_.size();
    image_ = std::move(image);
    reduction_ = {};
    drag_.reset();
    if (resized)
        deselect();
    arrange();
    emit imageChanged();
}

void ImageView::fit(Fit how)
{
    fit_ = how;
    arrange();
}

void ImageView::setZoom(double percent)
{
    if (!std::isnan(percent))
        zoomAround(QRectF(viewport()->rect()).center(), percent / 100);
}

void ImageView::showActualSize()
{
    setZoom(100);
    scrollTo(QPointF(horizontalScrollBar()->maximum(), verticalScrollBar()->maximum()) / 2);
}

QRectF ImageView::imageRect() const
{
    const QSizeF size = QSizeF(image_.size()) * scale_;
    const auto start = [](double length, int room, const QScrollBar* bar) {
        return length < room ? std::floor((room - length) / 2) : -bar->value();
    };
    return {QPointF(start(size.width(), viewport()->width(), horizontalScrollBar()),
                    start(size.height(), viewport()->height(), verticalScrollBar())),
            size};
}

void ImageView::setMouseTool(MouseTool tool)
{
    tool_ = tool;
    drag_.reset();
    selectionShown_ = true;
    viewport()->setCursor(cursorOf(tool));
    viewport()->update();
}

void ImageView::setSelection(QRect area)
{
    area = area.isEmpty() ? QRect() : area & image_.pixels.rect();
    selectionShown_ = true;
    viewport()->update();
    if (std::exchange(selection_, area) != area)
        emit selectionChanged();
}

void ImageView::hideSelection()
{
    selectionShown_ = false;
    viewport()->update();
}

void ImageView::setBackground(const QColor& colour)
{
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, colour);
    viewport()->setPalette(colours);
}

/// Brings the scale of a fitted image and the scroll bars in line with the image and the view.
void ImageView::arrange()
{
    const QSize whole = maximumViewportSize();
    if (fit_ && !isEmpty() && !whole.isEmpty()) {
        scale_ = std::min(double(whole.width()) / image_.width(), double(whole.height()) / image_.height());
        if (fit_ == Fit::ShrinkOnly)
            scale_ = std::min(scale_, 1.0);
    }

    // The bars appear a moment later, so the room that they will take is counted here.
    const QSize shown = fit_ ? QSize(0, 0) : (QSizeF(image_.size()) * scale_).toSize();
    QSize room = whole;
    for (int pass = 0; pass < 2; ++pass) {
        room = whole
               - QSize(shown.height() > room.height() ? verticalScrollBar()->sizeHint().width() : 0,
                       shown.width() > room.width() ? horizontalScrollBar()->sizeHint().height() : 0);
    }
    horizontalScrollBar()->setRange(0, std::max(shown.width() - room.width(), 0));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setRange(0, std::max(shown.height() - room.height(), 0));
    verticalScrollBar()->setPageStep(room.height());
    viewport()->update();
}

void ImageView::zoomAround(QPointF anchor, double scale)
{
    const QPointF underAnchor = toImage(anchor);
    fit_.reset();
    scale_ = std::clamp(scale, smallestScale, largestScale);
    arrange();
    scrollTo(underAnchor * scale_ - anchor);
}

void ImageView::zoomByMouse(QPointF anchor, double factor)
{
    zoomAround(anchor, scale_ * factor);
    emit zoomedByMouse(zoom());
}

void ImageView::scrollTo(QPointF offset)
{
    horizontalScrollBar()->setValue(qRound(offset.x()));
    verticalScrollBar()->setValue(qRound(offset.y()));
}

QPointF ImageView::toImage(QPointF viewPoint) const
{
    return (viewPoint - imageRect().topLeft()) / scale_;
}

QRectF ImageView::toView(QRect imageArea) const
{
    return {imageRect().topLeft() + QPointF(imageArea.topLeft()) * scale_, QSizeF(imageArea.size()) * scale_};
}

bool ImageView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu && tool_ == MouseTool::ZoomAndScroll)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void ImageView::resizeEvent(QResizeEvent*)
{
    // What was in the middle of the view stays there.
    const auto middleOf = [](const QScrollBar* bar) {
        return (bar->value() + bar->pageStep() / 2.0) / std::max(bar->maximum() + bar->pageStep(), 1);
    };
    const auto valueFor = [](const QScrollBar* bar, double middle) {
        return middle * (bar->maximum() + bar->pageStep()) - bar->pageStep() / 2.0;
    };
    const QPointF middle(middleOf(horizontalScrollBar()), middleOf(verticalScrollBar()));
    arrange();
    scrollTo({valueFor(horizontalScrollBar(), middle.x()), valueFor(verticalScrollBar(), middle.y())});
}

void ImageView::paintEvent(QPaintEvent*)
{
    if (isEmpty())
        return;
    QPainter painter(viewport());
    paintImage(painter);
    if (!hasSelection() || !selectionShown_)
        return;
    // Black dashes on white can be seen on any photograph.
    const QRect frame = toView(selection_).toRect().adjusted(0, 0, -1, -1);
    for (const QPen& pen : {QPen(Qt::white, 0), QPen(Qt::black, 0, Qt::DashLine)}) {
        painter.setPen(pen);
        painter.drawRect(frame);
    }
}

void ImageView::paintImage(QPainter& painter)
{
    const QRectF visible(toImage({0, 0}), QSizeF(viewport()->size()) / scale_);
    const QRect source = (visible & QRectF(image_.pixels.rect())).toAlignedRect() & image_.pixels.rect();
    if (source.isEmpty())
        return;
    const QRect target(toView(source).topLeft().toPoint(), toView(source).size().toSize().expandedTo({1, 1}));
    if (image_.pixels.hasAlphaChannel())
        painter.fillRect(target, chessboard());

    if (scale_ * devicePixelRatio() >= 1) {
        painter.drawImage(target, image_.pixels.copy(source));
        return;
    }
    const QSize size = target.size() * devicePixelRatio();
    if (reduction_.source != source || reduction_.pixels.size() != size)
        reduction_ = {source, reducedPart(image_.pixels, source, size)};
    painter.drawImage(target, reduction_.pixels);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (isEmpty())
        return;
    if (event->button() == Qt::RightButton && tool_ == MouseTool::ZoomAndScroll)
        zoomByMouse(event->position(), 1 / zoomStep);
    if (event->button() != Qt::LeftButton)
        return;

    const QPointF imagePoint = toImage(event->position());
    const bool grabs = selectionShown_ && selection_ != image_.pixels.rect() && QRectF(selection_).contains(imagePoint);
    drag_ = Drag{
        .start = event->position(),
        .scroll = {horizontalScrollBar()->value(), verticalScrollBar()->value()},
        .imagePoint = imagePoint,
        .grabbed = grabs ? selection_ : QRect(),
    };
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    constexpr int tremor = 2; // what a hand moves during a click
    if (!drag_)
        return;
    const QPointF way = event->position() - drag_->start;
    drag_->moved |= way.manhattanLength() > tremor;
    if (!drag_->moved)
        return;
    if (tool_ == MouseTool::Select)
        dragSelection(event->position());
    else if (tool_ != MouseTool::None)
        scrollTo(drag_->scroll - way);
}

void ImageView::dragSelection(QPointF position)
{
    // Beyond the edge of the view, the image follows the mouse.
    const QPointF inside(qBound(0.0, position.x(), double(viewport()->width())),
                         qBound(0.0, position.y(), double(viewport()->height())));
    scrollTo(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) + position - inside);

    const QPointF point = toImage(inside);
    QRect area = drag_->grabbed;
    if (area.isEmpty()) {
        const QRectF drawn = QRectF(drag_->imagePoint, point).normalized();
        area = QRect(drawn.topLeft().toPoint(), drawn.bottomRight().toPoint() - QPoint(1, 1));
    } else {
        const QPoint corner = area.topLeft() + (point - drag_->imagePoint).toPoint();
        area.moveTo(std::clamp(corner.x(), 0, image_.width() - area.width()),
                    std::clamp(corner.y(), 0, image_.height() - area.height()));
    }
    setSelection(area);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !drag_)
        return;
    const Drag ended = *std::exchange(drag_, std::nullopt);
    if (ended.moved)
        return;
    if (tool_ == MouseTool::ZoomAndScroll)
        zoomByMouse(event->position(), zoomStep);
    else if (tool_ == MouseTool::Select && ended.grabbed.isEmpty())
        deselect();
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (tool_ == MouseTool::ZoomAndScroll)
        mousePressEvent(event);
    else if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    const bool zooms =
        tool_ == MouseTool::ZoomAndScroll || (tool_ != MouseTool::None && event->modifiers() & Qt::ControlModifier);
    if (zooms && !isEmpty()) {
        const double notches = event->angleDelta().y() / double(QWheelEvent::DefaultDeltasPerStep);
        zoomByMouse(event->position(), std::pow(zoomStep, notches));
    } else {
        QAbstractScrollArea::wheelEvent(event);
    }
}

} // namespace orvane
