// Many images side by side, each small, with a line of text above and below.
#pragma once

#include <QImage>
#include <QListView>
#include <QStandardItemModel>

namespace orvane {

struct Thumbnail {
    /// Of any size: the view keeps only a reduced copy. `imaging::decodeThumbnail` with `ThumbnailView::imageBox`
    /// is the fast way to one.
    QImage image;
    /// What the thumbnail stands for, such as a record's key.
    int tag = 0;
    QString topText;
    QString bottomText;
};

struct ThumbnailStyle {
    QColor border = Qt::black;
    QColor selectionFrame = Qt::red;
    /// Behind the bottom text; nothing when it is invalid.
    QColor bottomTextBackground;
    /// Whether the thumbnails have room for their two texts.
    bool captions = false;
    bool multiSelect = false;
};

/// The thumbnails fill the rows from the left, and scroll vertically. The mouse and the arrow keys select.
class ThumbnailView : public QListView {
    Q_OBJECT

public:
    static constexpr QSize imageBox{120, 120};

    /// The copy that the view keeps of an image: within `imageBox`. Any thread may make it, so that `append` need not.
    static QImage reduced(QImage image);

    explicit ThumbnailView(const ThumbnailStyle& style = {}, QWidget* parent = nullptr);

    int count() const { return thumbnails_.rowCount(); }
    /// With its reduced image.
    Thumbnail at(int index) const;
    /// The first that carries the tag, or -1.
    int indexOfTag(int tag) const;

    void append(Thumbnail thumbnail);
    /// Removes every thumbnail that carries the tag.
    void removeTag(int tag);
    void clear();

    /// In the order in which they were selected.
    QList<int> selectedTags() const;
    /// Selects the thumbnail that carries the tag and scrolls to it; selects none when there is none.
    void selectTag(int tag);

signals:
    /// The user chose a thumbnail, by a key or when the mouse button came up. `selectTag` does not send it.
    void imageSelected(int tag);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void announce(const QModelIndex& index);

    QStandardItemModel thumbnails_;
};

} // namespace orvane
