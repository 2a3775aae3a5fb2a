// The designer's work surface: the three bands one under the other, where the mouse places, moves and sizes items.
#pragma once

#include "platform/printing/designer/design.h"

#include <QWidget>

#include <optional>

namespace orvane::printing {

class DesignCanvas : public QWidget {
    Q_OBJECT

public:
    explicit DesignCanvas(Design& design);

    /// The next click places an item of this kind; with nothing, clicks select.
    void setTool(std::optional<ItemKind> tool);

    /// Where a point of a band, in millimetres, lies on the widget.
    QPointF pointOf(BandIndex band, QPointF millimetres) const;

signals:
    void toolUsed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// What the mouse takes hold of at some point.
    struct Grip {
        enum Kind { Band, BandBottom, Item, ItemEdges };

        Kind kind;
        Selection target;
        Qt::Edges edges;
    };
    struct Drag {
        Grip grip;
        QPointF from;
        QRectF box; ///< of the item or band when the drag began
        bool hasBegun = false;
    };

    QRectF rectOf(BandIndex band, const QRectF& millimetres) const;
    QRectF boxOf(BandIndex band) const;
    BandIndex bandAt(QPointF point) const;
    Grip gripAt(QPointF point) const;
    Qt::CursorShape cursorAt(QPointF point) const;

    void followDesign();
    void paintBand(QPainter& painter, BandIndex band) const;
    void place(ItemKind kind, QPointF point);
    void dragTo(QPointF point);
    void dragItem(QPointF point);
    void dragEdges(QPointF distance);

    Design& design_;
    std::array<Marks, 3> marks_;
    std::array<Band, 3> drawn_; ///< what `marks_` shows
    std::optional<ItemKind> tool_;
    std::optional<Drag> drag_;
};

} // namespace orvane::printing
