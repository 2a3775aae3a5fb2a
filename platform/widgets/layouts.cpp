#include "platform/widgets/layouts.h"

#include "platform/widgets/controls.h"

namespace orvane::ui {
namespace {

void introduce(const Item& caption, const Item& editor)
{
    auto* label = qobject_cast<QLabel*>(caption.widget);
    QWidget* buddy = editor.layout && editor.layout->count() > 0 ? editor.layout->itemAt(0)->widget() : editor.widget;
    // A label with a buddy reads "&" as the mark of a key, which is wrong for one that will show data.
    if (label && buddy && label->text().contains('&'))
        label->setBuddy(buddy);
}

template<typename Box>
Box* boxOf(const Items& items)
{
    auto* box = new Box;
    Item previous;
    for (const Item& item : items) {
        if (item.widget)
            box->addWidget(item.widget, item.growth);
        else if (item.layout)
            box->addLayout(item.layout, item.growth);
        else
            box->addStretch(item.growth);
        introduce(std::exchange(previous, item), item);
    }
    return box;
}

QLayout* asLayout(const Item& item)
{
    return item.layout ? item.layout : column({item});
}

void place(QGridLayout* grid, const Item& item, int line, int cell, int cells)
{
    if (item.widget)
        grid->addWidget(item.widget, line, cell, 1, cells);
    else if (item.layout)
        grid->addLayout(item.layout, line, cell, 1, cells);
    if (item.growth > 0)
        grid->setRowStretch(line, item.growth);
}

} // namespace

Item::Item(const QString& text)
    : widget(label({}, text))
{
}

Item grow(Item item, int growth)
{
    item.growth = growth;
    return item;
}

Item stretch()
{
    return grow({});
}

QHBoxLayout* row(const Items& items)
{
    return boxOf<QHBoxLayout>(items);
}

QVBoxLayout* column(const Items& items)
{
    return boxOf<QVBoxLayout>(items);
}

QHBoxLayout* buttonRow(const Items& buttons, const Items& left)
{
    Items items = left;
    items.push_back(stretch());
    items.insert(items.end(), buttons.begin(), buttons.end());
    return row(items);
}

QVBoxLayout* buttonColumn(const Items& buttons)
{
    QVBoxLayout* box = column(buttons);
    box->addStretch(1);
    return box;
}

QGridLayout* form(const std::vector<FormEntry>& entries, int columns)
{
    auto* grid = new QGridLayout;
    int line = 0;
    int used = 0;
    for (const FormEntry& entry : entries) {
        if (used > 0 && used + entry.span > columns) {
            ++line;
            used = 0;
        }
        if (auto* caption = qobject_cast<QLabel*>(entry.label.widget))
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(grid, entry.label, line, 2 * used, 1);
        place(grid, entry.editor, line, 2 * used + 1, 2 * entry.span - 1);
        introduce(entry.label, entry.editor);
        used += entry.span;
    }
    for (int index = 0; index < columns; ++index)
        grid->setColumnStretch(2 * index + 1, 1);
    return grid;
}

QGroupBox* group(const QString& title, Item content, const QString& name)
{
    auto* box = make<QGroupBox>(name, title);
    box->setLayout(asLayout(content));
    return box;
}

QWidget* panel(const QString& name, Item content)
{
    auto* widget = make<QWidget>(name);
    widget->setLayout(asLayout(content));
    widget->layout()->setContentsMargins({});
    return widget;
}

QSplitter* splitter(Qt::Orientation orientation, const Items& panes, const QList<int>& sizes)
{
    auto* widget = new QSplitter(orientation);
    widget->setChildrenCollapsible(false);
    for (const Item& pane : panes) {
        widget->addWidget(pane.widget ? pane.widget : panel({}, pane));
        widget->setStretchFactor(widget->count() - 1, pane.growth);
    }
    if (!sizes.isEmpty())
        widget->setSizes(sizes);
    return widget;
}

QTabWidget* tabs(const QString& name, const std::vector<Page>& pages)
{
    auto* widget = make<QTabWidget>(name);
    for (const Page& page : pages) {
        auto* sheet = make<QWidget>(page.name);
        sheet->setLayout(asLayout(page.content));
        widget->addTab(sheet, page.caption);
    }
    return widget;
}

} // namespace orvane::ui
