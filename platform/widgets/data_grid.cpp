// Columns, selected rows and painting. The mouse, the keys and editing are in data_grid_input.cpp.
//
// The view's own current index and selection are not used: the cursor is the dataset's, which may refuse to move,
// and a set of bookmarks stays cheap when every second one of 100,000 rows is selected.

#include "platform/widgets/data_grid.h"

#include "platform/base/text.h"
#include "platform/widgets/grid_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <numeric>

namespace orvane {
namespace {

constexpr QColor navy(0, 0, 128);
constexpr int indicatorWidth = 16;
constexpr int narrowestColumn = 10;

/// Room for what such a field usually holds, in characters.
int usualLength(const FieldDef* field)
{
    if (!field)
        return 14;
    switch (field->type) {
    case FieldType::Text: return field->size > 0 ? std::clamp(field->size / 2, 10, 32) : 24;
    case FieldType::Boolean: return 4;
    case FieldType::DateTime: return 19;
    default: return 10;
    }
}

} // namespace

class DataGrid::CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , grid_(*grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CellColors colors = grid_.colorsAt(index.row(), index.column());
        if (colors.background.isValid())
            painter->fillRect(option.rect, colors.background);

        QStyleOptionViewItem cell = option;
        cell.state &= QStyle::State_Enabled | QStyle::State_Active;
        if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid()) {
            cell.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            cell.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, option.rect);
            grid_.style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &cell, painter, &grid_);
            return;
        }
        if (colors.text.isValid())
            cell.palette.setColor(QPalette::Text, colors.text);
        QStyledItemDelegate::paint(painter, cell, index);
    }

private:
    const DataGrid& grid_;
};

DataGrid::DataGrid(const QString& name, ClientDataSet& rows, GridColumns columns, GridOptions options)
    : model_(new GridModel(rows, this))
    , options_(options)
{
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new CellPainter(this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setReadOnly(!options.editable);
    setUpHeaders();
    followDataSet();
    setColumns(std::move(columns));
}

void DataGrid::setUpHeaders()
{
    QHeaderView* indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(narrowestColumn);
    indicator->setDefaultSectionSize(fontMetrics().height() + 4);
    indicator->setFixedWidth(indicatorWidth);
    onSignal(indicator, &QHeaderView::sectionPressed, this,
             [this](int position) { pressCell(position, column_, QApplication::keyboardModifiers()); });

    QHeaderView* titles = horizontalHeader();
    titles->setHighlightSections(false);
    titles->setMinimumSectionSize(narrowestColumn);
    titles->setSortIndicatorShown(true);
    onSignal(titles, &QHeaderView::sectionClicked, this, [this](int index) {
        showSortMarker(); // the header has moved it by itself
        finishEditing();
        emit titleClicked(QString(columns()[index].field));
    });
    connect(titles, &QHeaderView::sectionResized, this, [this](int index, int, int width) {
        model_->columns()[index].width = width;
        if (scaling_)
            return;
        for (int each = 0; each < proportions_.size(); ++each)
            proportions_[each] = columnWidth(each);
        noteRoomyWidths();
    });
}

void DataGrid::followDataSet()
{
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::closeEditor);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        column_ = std::clamp(column_, 0, std::max(model_->columnCount() - 1, 0));
        applyWidths();
        showSortMarker();
    });
    connect(&rows(), &ClientDataSet::reset, this, [this] {
        anchor_ = noRow;
        clearSelection();
    });
    connect(&rows(), &ClientDataSet::currentChanged, this, [this] {
        closeEditor();
        showCursor();
    });

    const auto askLater = [this] { runLater(this, {this, &DataGrid::askForMoreAtEnd}); };
    connect(&rows(), &ClientDataSet::reset, this, askLater);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, askLater);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, askLater);
    connect(&rows(), &ClientDataSet::rowsInserted, this, [this, askLater] {
        if (verticalScrollBar()->maximum() == 0)
            askLater();
    });
    onEvent(viewport(), this, [askLater](QEvent* event) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            askLater();
        return false;
    });
}

ClientDataSet& DataGrid::rows() const
{
    return model_->rows();
}

void DataGrid::askForMoreAtEnd()
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!isVisible() || (modal && modal != window()) || model_->rowCount() == 0)
        return;
    if (rowViewportPosition(model_->rowCount() - 1) < viewport()->height())
        rows().askForMore();
}

void DataGrid::setColumns(GridColumns columns)
{
    proportions_.clear();
    roomyWidths_.clear();
    model_->setColumns(std::move(columns));
}

const GridColumns& DataGrid::columns() const
{
    return model_->columns();
}

GridColumn& DataGrid::column(const QString& field)
{
    const int index = columnIndex(field);
    if (index < 0)
        throw Error("列表中没有字段 " + field + "。");
    horizontalHeader()->viewport()->update();
    viewport()->update();
    return model_->columns()[index];
}

int DataGrid::columnIndex(const QString& field) const
{
    const auto found =
        std::ranges::find_if(columns(), [&](const GridColumn& each) { return sameName(each.field, field); });
    return found == columns().end() ? -1 : int(found - columns().begin());
}

void DataGrid::applyWidths()
{
    const QScopedValueRollback scaling(scaling_, true);
    const bool keepsProportions = proportions_.size() == columns().size();
    proportions_.resize(columns().size());
    for (int index = 0; index < columns().size(); ++index) {
        GridColumn& each = model_->columns()[index];
        const bool isNew = each.width <= 0;
        if (isNew) {
            const int contents = usualLength(model_->fieldOf(index)) * fontMetrics().horizontalAdvance('0');
            each.width = std::max(contents, fontMetrics().horizontalAdvance(each.caption) + 16) + 10;
        }
        if (isNew || !keepsProportions)
            proportions_[index] = each.width;
        setColumnWidth(index, each.width);
    }
    if (options_.autoFit && isVisible())
        scaleColumns(viewport()->width());
}

void DataGrid::setAutoFit(bool on)
{
    options_.autoFit = on;
    applyWidths();
}

int DataGrid::keptWidth(int column) const
{
    return options_.autoFit && roomyWidths_.size() == columns().size() ? roomyWidths_[column] : columnWidth(column);
}

void DataGrid::noteRoomyWidths()
{
    if (!isVisible())
        return;
    int titles = 0;
    for (const GridColumn& each : columns())
        titles += fontMetrics().horizontalAdvance(each.caption) + 16;
    if (viewport()->width() < titles)
        return;
    roomyWidths_.resize(columns().size());
    for (int index = 0; index < roomyWidths_.size(); ++index)
        roomyWidths_[index] = columnWidth(index);
}

void DataGrid::fitColumns(int reserved)
{
    scaleColumns(width() - indicatorWidth - reserved);
}

void DataGrid::scaleColumns(int width)
{
    // A splitter leaves a hidden pane no width, and lays it out so before it gives the width back: the columns keep
    // what they had, since fitted into nothing they would all be the narrowest, and stay so if the grid is hidden
    // again meanwhile.
    if (width < narrowestColumn * proportions_.size())
        return;
    const QScopedValueRollback scaling(scaling_, true);
    qint64 shares = std::accumulate(proportions_.begin(), proportions_.end(), qint64(0));
    for (int index = 0; index < proportions_.size() && shares > 0; ++index) {
        setColumnWidth(index, std::max(int(qint64(width) * proportions_[index] / shares), narrowestColumn));
        width -= columnWidth(index);
        shares -= proportions_[index];
    }
    noteRoomyWidths();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    if (options_.autoFit)
        scaleColumns(viewport()->width());
    QTableView::resizeEvent(event);
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (editor_)
        editor_->setGeometry(visualRect(cursorIndex()));
}

void DataGrid::setSortMarker(const QString& field, Qt::SortOrder order)
{
    sortField_ = field;
    sortOrder_ = order;
    showSortMarker();
}

void DataGrid::toggleSortMarker(const QString& field)
{
    const bool turns = sameName(field, sortField_) && sortOrder_ == Qt::AscendingOrder;
    setSortMarker(field, turns ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DataGrid::showSortMarker()
{
    horizontalHeader()->setSortIndicator(columnIndex(sortField_), sortOrder_);
}

QList<RowId> DataGrid::selectedRows() const
{
    QList<RowId> held;
    std::ranges::copy_if(selected_, std::back_inserter(held),
                         [this](RowId row) { return rows().positionOf(row) >= 0; });
    return held;
}

QList<RowId> DataGrid::selectedOrCurrentRows() const
{
    const QList<RowId> selected = selectedRows();
    return selected.isEmpty() && !rows().isEmpty() ? QList{rows().bookmark()} : selected;
}

void DataGrid::setSelected(RowId row, bool selected)
{
    if (selected)
        selected_.insert(row);
    else
        selected_.erase(row);
    viewport()->update();
    emit selectedRowsChanged();
}

void DataGrid::selectAll()
{
    const QList<RowId> all = rows().rowIds();
    replaceSelection({all.begin(), all.end()});
}

void DataGrid::invertSelection()
{
    std::set<RowId> others;
    std::ranges::set_difference(rows().rowIds(), selected_, std::inserter(others, others.end()));
    replaceSelection(std::move(others));
}

void DataGrid::clearSelection()
{
    replaceSelection({});
}

void DataGrid::replaceSelection(std::set<RowId> rows)
{
    if (rows == selected_)
        return;
    selected_ = std::move(rows);
    viewport()->update();
    emit selectedRowsChanged();
}

void DataGrid::setCellColors(std::function<CellColors(const Record&, const QString&)> colors)
{
    cellColors_ = std::move(colors);
    viewport()->update();
}

CellColors DataGrid::colorsAt(int position, int column) const
{
    const Record row = model_->recordAt(position);
    const GridColumn& shown = columns()[column];
    CellColors colors;
    try {
        if (cellColors_ && row.hasField(shown.field))
            colors = cellColors_(row, shown.field);
    } catch (const Error&) {
        colors = {}; // the dataset holds another query for the moment, and painting is no time for a message
    }

    const bool underCursor = position == model_->cursorPosition() && (options_.rowSelect || column == column_);
    if (isSelected(row.id()) || underCursor)
        return {.text = colors.selectedText.isValid() ? colors.selectedText : Qt::white, .background = navy};
    if (!colors.text.isValid())
        colors.text = shown.textColor;
    return colors;
}

QModelIndex DataGrid::cursorIndex() const
{
    return model_->index(model_->cursorPosition(), column_);
}

void DataGrid::showCursor()
{
    // Only a move within the row may scroll sideways.
    const int sideways = horizontalScrollBar()->value();
    if (verticalScrollBar()->maximum() < model_->cursorPosition())
        updateGeometries();
    scrollTo(cursorIndex());
    horizontalScrollBar()->setValue(sideways);
    viewport()->update();
    verticalHeader()->viewport()->update();
}

} // namespace orvane
