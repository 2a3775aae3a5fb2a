// The table that shows and edits a dataset. Its cursor is the dataset's current row.
//
//     auto* grid = new DataGrid("DBGrid1", rows, {{"QueryNo", "档案号", 90}, {"Title", "题名", 300}}, {.autoFit =
//     true}); onSignal(grid, &DataGrid::titleClicked, this, &Window::sortBy);
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/widgets/grid_column.h"

#include <QPointer>
#include <QTableView>

#include <set>

namespace orvane {

class GridModel;

struct GridOptions {
    /// Typing, F2, Enter or a click on the current cell edits it.
    bool editable = false;
    /// Insert, or Down on the last row, appends a row.
    bool canAppend = false;
    /// A click selects a row, and with Shift or Ctrl several; a plain move with the keys selects none.
    bool multiSelect = false;
    /// The cursor covers its whole row.
    bool rowSelect = false;
    /// The columns keep their proportions and fill the grid's width.
    bool autoFit = false;
};

class DataGrid : public QTableView {
    Q_OBJECT

public:
    /// Without columns it shows every field of the dataset.
    DataGrid(const QString& name, ClientDataSet& rows, GridColumns columns = {}, GridOptions options = {});

    ClientDataSet& rows() const;

    // Columns

    void setColumns(GridColumns columns);
    /// With the captions and the widths that they have now.
    const GridColumns& columns() const;
    /// To change anything but the field and the width (`setColumnWidth`). Throws when no column shows the field.
    GridColumn& column(const QString& field);
    /// -1 when no column shows the field.
    int columnIndex(const QString& field) const;
    void setAutoFit(bool on);
    /// The width to keep for the column: the width shown, and for a grid that fits its columns to its width, the
    /// width shown when it last had the room for every title, so that a squeezed grid is not kept squeezed.
    int keptWidth(int column) const;
    /// Once, scales the columns to the grid's width less `reserved` pixels.
    void fitColumns(int reserved);

    // Sorting is the owner's work: the grid only shows the marker.

    void setSortMarker(const QString& field, Qt::SortOrder order);
    /// Marks another field as ascending, or turns the order of the marked one.
    void toggleSortMarker(const QString& field);
    const QString& sortField() const { return sortField_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // Selected rows. They are apart from the current row, and go when the dataset is opened anew.

    /// In the order of the list.
    QList<RowId> selectedRows() const;
    /// The current row when none is selected.
    QList<RowId> selectedOrCurrentRows() const;
    int selectedCount() const { return int(selectedRows().size()); }
    bool isSelected(RowId row) const { return selected_.contains(row); }
    void setSelected(RowId row, bool selected = true);
    /// These work on the rows held.
    void selectAll() override;
    void invertSelection();
    void clearSelection();

    // Cells

    void setCellColors(std::function<CellColors(const Record& row, const QString& field)> colors);
    void setReadOnly(bool readOnly);
    /// Narrows which cells of an editable grid may be changed.
    void setCanEdit(std::function<bool(const Record& row, const QString& field)> canEdit);
    /// Takes the focus, with the cursor in that column.
    void focusColumn(int index = 0);
    int currentColumn() const { return column_; }

signals:
    void titleClicked(const QString& field);
    /// The row is the current one by then.
    void cellClicked(const QString& field);
    void rowDoubleClicked();
    /// The Delete key on a row. The grid itself deletes nothing.
    void deleteRequested();
    void selectedRowsChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void currentChanged(const QModelIndex&, const QModelIndex&) override {}
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    class CellPainter;

    void setUpHeaders();
    void followDataSet();
    void showCursor();
    void showSortMarker();
    void applyWidths();
    void scaleColumns(int width);
    void noteRoomyWidths();
    void askForMoreAtEnd();
    CellColors colorsAt(int position, int column) const;
    void replaceSelection(std::set<RowId> rows);

    void pressCell(int position, int column, Qt::KeyboardModifiers modifiers);
    void selectFromAnchor(bool keepOthers);
    bool handleKey(QKeyEvent* event);
    bool moveByKey(const QKeyEvent* event);
    void appendRow();

    bool canEditCell() const;
    bool isCheckCell() const;
    void toggleCheck();
    bool openEditor();
    QWidget* makeEditor(const GridColumn& column);
    void finishEditing();
    void closeEditor();
    QModelIndex cursorIndex() const;

    GridModel* model_;
    GridOptions options_;
    QList<int> proportions_;
    QList<int> roomyWidths_;
    bool scaling_ = false;
    QString sortField_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::set<RowId> selected_;
    RowId anchor_ = noRow;
    int column_ = 0;
    std::function<CellColors(const Record&, const QString&)> cellColors_;
    std::function<bool(const Record&, const QString&)> canEdit_;
    QPointer<QWidget> editor_;
};

} // namespace orvane
