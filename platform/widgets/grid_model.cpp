#include "platform/widgets/grid_model.h"

namespace orvane {

GridModel::GridModel(ClientDataSet& rows, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(&rows)
    , rowCount_(rows.count())
    , cursor_(rows.bookmark())
{
    connect(&rows, &ClientDataSet::reset, this, &GridModel::followReset);
    connect(&rows, &QObject::destroyed, this, [this] { followCount(0); });
    connect(&rows, &ClientDataSet::rowsInserted, this, &GridModel::followCount);
    connect(&rows, &ClientDataSet::rowRemoved, this, &GridModel::followCount);
    connect(&rows, &ClientDataSet::currentChanged, this, [this] { cursor_ = rows_->bookmark(); });
    connect(&rows, &ClientDataSet::rowChanged, this,
            [this](int position) { emit dataChanged(index(position, 0), index(position, columnCount() - 1)); });
}

Record GridModel::recordAt(int position) const
{
    if (!rows_ || position < 0 || position >= rows_->count())
        return {};
    return {rows_->fields(), rows_->valuesAt(position), rows_->rowIdAt(position)};
}

void GridModel::setColumns(GridColumns columns)
{
    beginResetModel();
    showsAllFields_ = columns.isEmpty();
    takeColumns(std::move(columns));
    endResetModel();
}

void GridModel::takeColumns(GridColumns columns)
{
    if (columns.isEmpty()) {
        for (const FieldDef& field : rows_->fields())
            columns.append({field.name});
    }
    for (GridColumn& column : columns) {
        if (column.caption.isEmpty())
            column.caption = column.field;
    }
    columns_ = std::move(columns);
}

const FieldDef* GridModel::fieldOf(int column) const
{
    if (!rows_ || column < 0 || column >= columns_.size())
        return nullptr;
    const int field = findField(rows_->fields(), columns_[column].field);
    return field < 0 ? nullptr : &rows_->fields()[field];
}

void GridModel::followReset()
{
    beginResetModel();
    rowCount_ = rows_->count();
    cursor_ = rows_->bookmark();
    if (showsAllFields_)
        takeColumns({});
    endResetModel();
}

// The view keeps nothing for a row, so rows come and go at the end, which costs it least, and the others change.
void GridModel::followCount(int firstChanged)
{
    const int count = rows_ ? rows_->count() : 0;
    const int kept = std::min(count, rowCount_);
    if (count > rowCount_) {
        beginInsertRows({}, rowCount_, count - 1);
        rowCount_ = count;
        endInsertRows();
    } else if (count < rowCount_) {
        beginRemoveRows({}, count, rowCount_ - 1);
        rowCount_ = count;
        endRemoveRows();
    }
    if (firstChanged < kept && !columns_.isEmpty())
        emit dataChanged(index(firstChanged, 0), index(kept - 1, columnCount() - 1));
}

Qt::Alignment GridModel::alignmentOf(int column) const
{
    Qt::Alignment alignment = columns_[column].alignment;
    if (!alignment) {
        const FieldDef* field = fieldOf(column);
        const FieldType type = field ? field->type : FieldType::Text;
        alignment = type == FieldType::Integer || type == FieldType::Decimal ? Qt::AlignRight
                    : type == FieldType::Boolean                             ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft;
    }
    return alignment | Qt::AlignVCenter;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(index.column()));
    if (role != Qt::DisplayRole && role != Qt::CheckStateRole)
        return {};

    const FieldDef* field = fieldOf(index.column());
    if (!field || (field->type == FieldType::Boolean) != (role == Qt::CheckStateRole))
        return {};
    const Record row = recordAt(index.row());
    if (role == Qt::CheckStateRole)
        return row.flag(field->name) ? Qt::Checked : Qt::Unchecked;
    return columns_[index.column()].textOf(row).remove('\r').replace('\n', ' ');
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole && section == cursorPosition() ? "▸" : QVariant();
    if (section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    return role == Qt::TextAlignmentRole ? int(alignmentOf(section)) : QVariant();
}

} // namespace orvane
