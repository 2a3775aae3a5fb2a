#include "platform/widgets/images/thumbnail_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace orvane {
namespace {

enum Role { BottomTextRole = Qt::DisplayRole, ImageRole = Qt::UserRole, TagRole, TopTextRole };

/// From the edge of a cell inwards: the selection frame, a gap, the border, a gap, the content.
constexpr QMargins borderInset(3, 3, 3, 3);
constexpr QMargins contentInset(5, 5, 5, 5);

Thumbnail thumbnailAt(const QModelIndex& index)
{
    return {index.data(ImageRole).value<QImage>(), index.data(TagRole).toInt(), index.data(TopTextRole).toString(),
            index.data(BottomTextRole).toString()};
}

QRect centredIn(QRect area, QSize size)
{
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area);
}

class ThumbnailPainter : public QStyledItemDelegate {
public:
    ThumbnailPainter(const ThumbnailStyle& style, QObject* parent)
        : QStyledItemDelegate(parent)
        , style_(style)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return (ThumbnailView::imageBox + QSize(0, 2 * captionHeight(option))).grownBy(contentInset);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const Thumbnail thumbnail = thumbnailAt(index);
        const QRect content = option.rect - contentInset;
        painter->save();
        painter->drawImage(centredIn(content, thumbnail.image.size()), thumbnail.image);

        if (style_.captions) {
            QRect line(content.topLeft(), QSize(content.width(), captionHeight(option)));
            paintCaption(*painter, option, line, thumbnail.topText, {});
            line.moveBottom(content.bottom());
            paintCaption(*painter, option, line, thumbnail.bottomText, style_.bottomTextBackground);
        }

        paintFrame(*painter, option.rect - borderInset, style_.border);
        if (option.state & QStyle::State_Selected)
            paintFrame(*painter, option.rect, style_.selectionFrame);
        painter->restore();
    }

private:
    int captionHeight(const QStyleOptionViewItem& option) const
    {
        return style_.captions ? option.fontMetrics.height() + 2 : 0;
    }

    static void paintCaption(QPainter& painter, const QStyleOptionViewItem& option, QRect line, const QString& text,
                             const QColor& background)
    {
        if (background.isValid())
            painter.fillRect(line, background);
        painter.setFont(option.font);
        painter.setPen(background.isValid() ? QColor(Qt::black) : option.palette.color(QPalette::Text));
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine,
                         option.fontMetrics.elidedText(text, Qt::ElideRight, line.width()));
    }

    static void paintFrame(QPainter& painter, QRect area, const QColor& colour)
    {
        painter.setPen(colour);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }

    ThumbnailStyle style_;
};

} // namespace

ThumbnailView::ThumbnailView(const ThumbnailStyle& style, QWidget* parent)
    : QListView(parent)
{
    setModel(&thumbnails_);
    setItemDelegate(new ThumbnailPainter(style, this));
    setViewMode(IconMode);
    setMovement(Static);
    setResizeMode(Adjust);
    setUniformItemSizes(true);
    setSpacing(3);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(style.multiSelect ? ExtendedSelection : SingleSelection);
    setSelectionRectVisible(style.multiSelect);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    verticalScrollBar()->setSingleStep(imageBox.height() / 3);
}

Thumbnail ThumbnailView::at(int index) const
{
    return thumbnailAt(thumbnails_.index(index, 0));
}

int ThumbnailView::indexOfTag(int tag) const
{
    for (int index = 0; index < count(); ++index) {
        if (thumbnails_.item(index)->data(TagRole).toInt() == tag)
            return index;
    }
    return -1;
}

QImage ThumbnailView::reduced(QImage image)
{
    if (image.width() > imageBox.width() || image.height() > imageBox.height()) {
        const QSize size = image.size().scaled(imageBox, Qt::KeepAspectRatio).expandedTo({1, 1});
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

void ThumbnailView::append(Thumbnail thumbnail)
{
    auto* item = new QStandardItem;
    item->setData(reduced(std::move(thumbnail.image)), ImageRole);
    item->setData(thumbnail.tag, TagRole);
    item->setData(thumbnail.topText, TopTextRole);
    item->setData(thumbnail.bottomText, BottomTextRole);
    thumbnails_.appendRow(item);
}

void ThumbnailView::removeTag(int tag)
{
    for (int index = indexOfTag(tag); index >= 0; index = indexOfTag(tag)) {
        // Qt would hand the selection on to a neighbour, which the user never chose.
        if (currentIndex().row() == index)
            selectionModel()->clearCurrentIndex();
        thumbnails_.removeRow(index);
    }
}

void ThumbnailView::clear()
{
    thumbnails_.clear();
}

QList<int> ThumbnailView::selectedTags() const
{
    QList<int> tags;
    for (const QModelIndex& index : selectedIndexes())
        tags.append(index.data(TagRole).toInt());
    return tags;
}

void ThumbnailView::selectTag(int tag)
{
    const QModelIndex index = thumbnails_.index(indexOfTag(tag), 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ThumbnailView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::RightButton) // the popup menu takes the release
        announce(indexAt(event->pos()));
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        announce(currentIndex());
}

void ThumbnailView::keyPressEvent(QKeyEvent* event)
{
    const auto chosen = [this] { return selectionModel()->isSelected(currentIndex()) ? currentIndex().row() : -1; };
    const int before = chosen();
    QListView::keyPressEvent(event);
    if (chosen() != before)
        announce(currentIndex());
}

void ThumbnailView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    doItemsLayout();
    scrollTo(currentIndex()); // it may have been selected before the view had its size
}

void ThumbnailView::announce(const QModelIndex& index)
{
    if (selectionModel()->isSelected(index))
        emit imageSelected(index.data(TagRole).toInt());
}

} // namespace orvane
