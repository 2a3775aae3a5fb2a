// Shows one image: fitted or zoomed, scrolled, and with a rectangular selection.
#pragma once

#include "platform/imaging/image.h"

#include <QAbstractScrollArea>

#include <optional>

namespace orvane {

/// The image lies in the middle of the view wherever it is smaller, with a chessboard behind what is transparent.
/// Zooms are in percent; a selection is in the image's own pixels, whatever the zoom.
class ImageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Fit { ShrinkOnly, ShrinkOrStretch };

    enum class MouseTool {
        None,
        /// Dragging draws a selection, or moves it when begun inside; a click outside drops it.
        Select,
        /// Dragging moves the image.
        Scroll,
        /// As `Scroll`; a left click zooms in, a right click out, and so does the wheel. There is no popup menu.
        ZoomAndScroll,
    };

    /// Starts empty, with `Fit::ShrinkOnly` and no mouse tool.
    explicit ImageView(QWidget* parent = nullptr);

    const imaging::Image& image() const { return image_; }
    bool isEmpty() const { return image_.isNull(); }
    /// The fit or zoom stays. The selection stays only when the new image has the size of the old one.
    void setImage(imaging::Image image);
    void clear() { setImage({}); }

    /// Fits the image now, and again whenever it or the view's size changes, until a zoom is set.
    void fit(Fit how = Fit::ShrinkOrStretch);
    double zoom() const { return 100 * scale_; }
    /// Keeps the point in the middle of the view where it is. The zoom is held between 1 and 3200.
    void setZoom(double percent);
    /// Zoom 100, on the middle of the image.
    void showActualSize();
    /// Where the whole image lies, in the coordinates of `viewport()`.
    QRectF imageRect() const;

    MouseTool mouseTool() const { return tool_; }
    void setMouseTool(MouseTool tool);

    /// Empty when nothing is selected.
    QRect selection() const { return selection_; }
    bool hasSelection() const { return !selection_.isEmpty(); }
    /// What lies outside the image is cut off.
    void setSelection(QRect area);
    void deselect() { setSelection({}); }
    /// A hidden selection stays selected. Choosing a mouse tool shows it again.
    void hideSelection();

    /// The colour around the image; the window's own at first.
    void setBackground(const QColor& colour);

    QSize sizeHint() const override { return {320, 240}; }

signals:
    /// After every `setImage` and `clear`.
    void imageChanged();
    /// Only when the user zoomed, by a click or the wheel.
    void zoomedByMouse(double percent);
    void selectionChanged();
    /// Not with the zoom tool, for which it is a second click.
    void doubleClicked();

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// How things stood when a mouse button went down.
    struct Drag {
        QPointF start;
        QPoint scroll;
        QPointF imagePoint;
        /// The selection, when the drag moves it.
        QRect grabbed;
        bool moved = false;
    };

    /// The visible part of the image, reduced for the screen. It is kept so that drawing a selection is fluent.
    struct Reduction {
        QRect source;
        QImage pixels;
    };

    void arrange();
    void zoomAround(QPointF anchor, double scale);
    void zoomByMouse(QPointF anchor, double factor);
    void scrollTo(QPointF offset);
    void dragSelection(QPointF position);
    QPointF toImage(QPointF viewPoint) const;
    QRectF toView(QRect imageArea) const;
    void paintImage(QPainter& painter);

    imaging::Image image_;
    std::optional<Fit> fit_ = Fit::ShrinkOnly;
    double scale_ = 1;
    MouseTool tool_ = MouseTool::None;
    QRect selection_;
    bool selectionShown_ = true;
    std::optional<Drag> drag_;
    Reduction reduction_;
};

} // namespace orvane
