// The one editor of the small code tables that feed the drop-down lists.
#pragma once

#include "platform/widgets/data_grid.h"
#include "platform/widgets/form.h"

namespace orvane::client {

struct CodeTable {
    /// A column that refers to the entries: by their key in a keyed table, else by their name.
    struct Use {
        QString table;
        QString column;
    };

    QString menuItem;
    QString name;
    QString orderColumn; ///< "ShowOrd", or "ID" in a keyed table, whose entries cannot be moved
    QList<Use> uses;

    bool isKeyed() const { return orderColumn == "ID"; }
};

const QList<CodeTable>& codeTables();

/// The table is written back whole, in one transaction, before an entry is moved and when the window closes.
class TFormCode : public Form {
public:
    TFormCode(const CodeTable& table, const QString& caption);
    ~TFormCode() override;

private:
    void openTable();
    bool isInUse(const Record& entry) const;
    void InstBtnClick();
    void DeleBtnClick();
    void moveBy(int rows);
    void SaveDB();
    void FormClose() override;

    const CodeTable& table_;
    ClientDataSet& entries_;
    qint64 FNextOrd = 1;
    DataGrid* DBGrid1;
};

} // namespace orvane::client
