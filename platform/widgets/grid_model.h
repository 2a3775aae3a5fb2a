// A dataset and a list of columns as the item model of `DataGrid`. It copies no row.
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/widgets/grid_column.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace orvane {

class GridModel : public QAbstractTableModel {
public:
    GridModel(ClientDataSet& rows, QObject* parent);

    ClientDataSet& rows() const { return *rows_; }
    /// The row that users see as the current one, which a quiet walk does not move; -1 without one.
    int cursorPosition() const { return rows_ ? rows_->positionOf(cursor_) : -1; }
    /// No row for a position that is not held.
    Record recordAt(int position) const;

    /// No columns stand for all fields.
    void setColumns(GridColumns columns);
    GridColumns& columns() { return columns_; }
    /// Null when the dataset lacks the column's field.
    const FieldDef* fieldOf(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rowCount_; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void takeColumns(GridColumns columns);
    void followReset();
    void followCount(int firstChanged);
    Qt::Alignment alignmentOf(int column) const;

    QPointer<ClientDataSet> rows_;
    GridColumns columns_;
    bool showsAllFields_ = true;
    int rowCount_ = 0;
    RowId cursor_ = noRow;
};

} // namespace orvane
