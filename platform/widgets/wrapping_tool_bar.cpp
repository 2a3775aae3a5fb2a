#include "platform/widgets/wrapping_tool_bar.h"

#include <QAction>
#include <QLayout>
#include <QMenu>

#include <memory>
#include <vector>

namespace orvane {
namespace {

/// Sets its items like the words of a paragraph.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent)
        : QLayout(parent)
    {
        setContentsMargins(2, 2, 2, 2);
    }

    void addItem(QLayoutItem* item) override { items_.emplace_back(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return index < count() ? items_[index].get() : nullptr; }

    QLayoutItem* takeAt(int index) override
    {
        if (index >= count())
            return nullptr;
        QLayoutItem* item = items_[index].release();
        items_.erase(items_.begin() + index);
        return item;
    }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return flow(width, [](QLayoutItem&, const QRect&) {});
    }
    QSize sizeHint() const override { return minimumSize(); }

    QSize minimumSize() const override
    {
        QSize largest(0, 0);
        for (const auto& item : items_)
            largest = largest.expandedTo(item->sizeHint());
        return largest.grownBy(contentsMargins());
    }

    void setGeometry(const QRect& area) override
    {
        QLayout::setGeometry(area);
        flow(area.width(),
             [&](QLayoutItem& item, const QRect& place) { item.setGeometry(place.translated(area.topLeft())); });
    }

private:
    /// Finds each item's place, and gives the height that they take.
    int flow(int width, const std::function<void(QLayoutItem&, const QRect&)>& put) const
    {
        const QMargins margins = contentsMargins();
        const int rowHeight = minimumSize().shrunkBy(margins).height();
        QPoint next(margins.left(), margins.top());
        for (const auto& item : items_) {
            const int itemWidth = item->sizeHint().width();
            if (next.x() > margins.left() && next.x() + itemWidth > width - margins.right())
                next = {margins.left(), next.y() + rowHeight};
            put(*item, {next, QSize(itemWidth, rowHeight)});
            next.rx() += itemWidth;
        }
        return next.y() + rowHeight + margins.bottom();
    }

    std::vector<std::unique_ptr<QLayoutItem>> items_;
};

} // namespace

WrappingToolBar::WrappingToolBar(const QString& name, Qt::ToolButtonStyle style)
    : style_(style)
{
    setObjectName(name);
    new FlowLayout(this);
}

QToolButton* WrappingToolBar::addButton(const QString& name, QAction* action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(style_);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIconSize({22, 22});
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setVisible(action->isVisible());
    connect(action, &QAction::visibleChanged, button, [=] { button->setVisible(action->isVisible()); });
    layout()->addWidget(button);
    return button;
}

} // namespace orvane
