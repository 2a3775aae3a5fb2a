#include "platform/printing/report/item_marks.h"

namespace orvane::printing {

namespace {

DrawnItem drawLabel(const ReportItem& item, QString text)
{
    text = cutToWidth(text.replace("\r\n", " ").replace('\n', ' '), item.style, item.box.width() + dots(1));
    const QPointF offset(alignedOffset(item.style.widthOf(text), item.box.width(), item.alignment),
                         (linePitch(item.style) - item.style.height()) / 2);
    return {{TextMark{item.box.topLeft() + offset, text, item.style}}, item.box.height()};
}

DrawnItem drawParagraphs(const Paragraphs& paragraphs, const QRectF& box, bool grows)
{
    Marks marks;
    double used = 0;
    for (const TextLine& line : breakLines(paragraphs, box.width())) {
        if (!grows && used > 0 && used + line.height > box.height() + dots(1))
            break;
        for (const Mark& piece : line.pieces)
            marks.append(moved(piece, box.topLeft() + QPointF(0, used)));
        used += line.height;
    }
    return {marks, grows ? std::max(used, box.height()) : box.height()};
}

Mark imageMark(const ReportItem& item, const QImage& photograph)
{
    const QImage image = item.picture.isEmpty() ? photograph : decodePicture(item.picture);
    if (image.isNull())
        return ShapeMark{item.box, {dots(2), Qt::gray}};
    return fitted(image, item.box);
}

/// Along the middle of the box, in the direction of its longer side.
QLineF lineIn(const QRectF& box)
{
    const QPointF middle = box.center();
    return box.width() >= box.height() ? QLineF(box.left(), middle.y(), box.right(), middle.y())
                                       : QLineF(middle.x(), box.top(), middle.x(), box.bottom());
}

} // namespace

DrawnItem drawItem(const ReportItem& item, const ItemContent& content, bool mayGrow)
{
    const bool grows = mayGrow && item.stretches;
    const auto single = [&](Mark mark) { return DrawnItem{{std::move(mark)}, item.box.height()}; };
    switch (item.kind) {
    case ItemKind::Label: return drawLabel(item, content.text);
    case ItemKind::Memo:
        return drawParagraphs(plainParagraphs(content.text, item.style, item.alignment), item.box, grows);
    case ItemKind::RichText: return drawParagraphs(item.richText, item.box, grows);
    case ItemKind::Image: return single(imageMark(item, content.photograph));
    case ItemKind::Shape: return single(ShapeMark{item.box, item.stroke, item.fill, item.shape});
    case ItemKind::Line: return single(LineMark{lineIn(item.box), item.stroke});
    }
    return {};
}

} // namespace orvane::printing
