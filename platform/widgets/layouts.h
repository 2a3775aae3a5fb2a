// The recurring shapes of a window, written as they nest:
//
//     setLayout(ui::column({
//         ui::group("查询条件", ui::form({{"题名", edTitle}, {"日期", ui::row({edFrom, "至", edTo})}})),
//         ui::grow(grid),
//         ui::buttonRow({BtnOK, BtnCancel}),
//     }));
//
// The Tab key visits the controls in the order in which they are written.
#pragma once

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>

#include <vector>

namespace orvane::ui {

/// A control, a layout, or a text that becomes the label of what follows it.
struct Item {
    Item() = default;
    Item(QWidget* control)
        : widget(control)
    {
    }
    Item(QLayout* items)
        : layout(items)
    {
    }
    Item(const QString& text);
    Item(const char* text)
        : Item(QString(text))
    {
    }

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int growth = 0;
};

using Items = std::vector<Item>;

/// The item takes the spare room, shared by `growth` among those that grow.
Item grow(Item item, int growth = 1);
/// Empty room that grows.
Item stretch();

QHBoxLayout* row(const Items& items);
QVBoxLayout* column(const Items& items);
/// Buttons at the right edge; `left` stays at the left edge.
QHBoxLayout* buttonRow(const Items& buttons, const Items& left = {});
/// Buttons one under the other, from the top.
QVBoxLayout* buttonColumn(const Items& buttons);

struct FormEntry {
    Item label;
    Item editor;
    /// How many of the form's columns it takes.
    int span = 1;
};

/// Labelled editors, filled line by line into aligned columns.
QGridLayout* form(const std::vector<FormEntry>& entries, int columns = 1);

QGroupBox* group(const QString& title, Item content, const QString& name = {});
/// A layout as a widget without margins: something to hide or disable as one.
QWidget* panel(const QString& name, Item content);
/// Panes with a handle between them; `sizes` are their starting sizes.
QSplitter* splitter(Qt::Orientation orientation, const Items& panes, const QList<int>& sizes = {});

struct Page {
    QString name;
    QString caption;
    Item content;
};

QTabWidget* tabs(const QString& name, const std::vector<Page>& pages);

} // namespace orvane::ui
