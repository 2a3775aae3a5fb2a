// What the lists of records, volumes and groups share: a tool bar over a grid, a condition, an order and the columns.
#pragma once

#include "client/core/captions/field_captions.h"
#include "client/core/common/globals.h"
#include "platform/widgets/data_grid.h"

class QStackedLayout;

namespace orvane {
class IniFile;
}

namespace orvane::client {

class MainCommands;

struct ListOrder {
    QString field;
    bool descending = false;
};

/// The facts that tell one list from the others.
struct ListKind {
    QryType type;
    QString panel;
    QString grid;
    QString table; ///< its view is the name with "Inpt" behind, whose key is the name with "ID" behind
    const Captions& captions;
    QString section; ///< of the chosen columns; the widths and the order are in those with "Width" and "Ord" behind
    QStringList defaultColumns;
    QString defaultOrder;
    QString editItem;
    QString columnsItem;
    QString toolBarItem;
};

class ArchiveList : public QWidget {
    Q_OBJECT

public:
    ClientDataSet& rows() const { return grid_->rows(); }
    DataGrid& grid() const { return *grid_; }
    /// Without the word "where"; empty for all rows.
    const Sql& condition() const { return FWhere; }
    /// The order of the rows shown.
    const ListOrder& order() const { return resultOrder_ ? *resultOrder_ : order_; }

    /// Loads the list again, or with another condition or order. Pending edits are saved first: when the user chooses
    /// to stay with them this throws `Abort`, and nothing has changed. A failing query is shown and gives false.
    bool DoSQL() { return load(FWhere, order_, resultOrder_); }
    bool DoSQL(const Sql& condition);
    bool DoSQL(const Sql& condition, const ListOrder& order);
    /// Loads rows in an order of their own, such as the ranking of a similarity search, which lasts only as long as
    /// the list shows them: the next condition comes in the list's own order again, and no order is marked.
    bool showRanked(const Sql& condition, const ListOrder& rank);

    /// Saves all pending edits and loads the list again, with the same row current.
    virtual void BtnRefreshClick();

    /// Shows another view of the rows in the grid's place, and owns it from then on. Null brings the grid back.
    void showInPlaceOfGrid(QWidget* view);

    /// Stores the column widths and the order.
    void saveLayout(IniFile& settings) const;

    /// After each load, also a failed one; after a refresh, the row that was current is so again by then.
    Event<> reloaded;

signals:
    /// The open list became empty, or got rows. The main window's commands have followed by then.
    void hasRowsChanged(bool hasRows);

protected:
    ArchiveList(const ListKind& kind, ClientDataSet& rows, const MainCommands& commands, Sql condition);

    virtual void saveBeforeLoading();
    virtual bool open(const Sql& query);
    /// Makes the row of that key the current one, if the list has it.
    virtual void locate(const QVariant& key);

    /// Runs `work` with `afterScroll` held, which is then raised once for wherever the list stands. A failure is shown.
    void withOneScroll(const Command& work);
    /// Deletes the row with all that hangs on it in one transaction, and only then the stored files that these named.
    void deleteRow(RowId row, const QStringList& storedFiles);
    QString keyField() const { return kind_.table + "ID"; }

private:
    bool load(const Sql& condition, const ListOrder& order, const std::optional<ListOrder>& resultOrder);
    void GetOrdField();
    void ShowFld();
    void BtnSetListItemClick();
    void TitleBtnClick(const QString& field);
    void followRows();

    const ListKind& kind_;
    const MainCommands& commands_;
    DataGrid* const grid_;
    QStackedLayout* const views_;
    Sql FWhere;
    ListOrder order_;
    std::optional<ListOrder> resultOrder_;
    bool hasRows_ = false;
};

} // namespace orvane::client
