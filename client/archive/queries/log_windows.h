// The windows that query the logs: status changes, downloads and prints, and the use of the system.
#pragma once

#include "client/archive/queries/query_window.h"

namespace orvane::client {

/// A log of what users did to records.
class RecordLogWindow : public QueryWindow {
protected:
    struct Log {
        QString view;
        GridColumns columns; ///< those after query number, title and class
        QString dateColumn;
        QString dateEdits;
        QString printTitle;
        QString excelTitle;
    };

    RecordLogWindow(const QString& name, const QString& caption, const Log& log);

    /// Lays the window out with the criteria that these logs share, and its `own`.
    void arrangeCriteria(const QString& dateCaption, const QString& userCaption, const QString& computerCaption,
                         const std::vector<ui::FormEntry>& own);

private:
    Sql condition() const override;

    const Log log_;
    const DateRange dates_;
};

class TFormDocStatusQry : public RecordLogWindow {
public:
    TFormDocStatusQry();
};

class TFormDownLoadQry : public RecordLogWindow {
public:
    TFormDownLoadQry();
};

class TFormUserSysRec : public QueryWindow {
public:
    TFormUserSysRec();

private:
    Sql condition() const override;
    void found(const Sql& condition) override;
    QString orderColumn(const QString& field) const override;
    QStringList footLines() const override;

    const DateRange dates_{"deBorrowDate"};
    QLineEdit* const edUserBarcode;
    QLineEdit* const edUserName;
    QLineEdit* const edComputerName;
    QComboBox* const cbDepart;
    QLabel* const LabelTime;
};

} // namespace orvane::client
