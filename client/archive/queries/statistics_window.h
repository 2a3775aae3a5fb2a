// Counts the photographs archived in a range of dates, by class, secrecy level, retention period or carrier form.
#pragma once

#include "client/archive/queries/result_window.h"

namespace orvane::client {

class TFormDocStatic : public ResultWindow {
public:
    TFormDocStatic();

private:
    void FindBtnClick();
    qint64 GetSumPhotoCount() const;
    QStringList footLines() const override { return {foot_}; }

    const DateRange archived_{"deBorrowDate"};
    QComboBox* const cbItem;
    QLabel* const lbResult;
    QString foot_; ///< names the dates that were counted, whatever has been typed since
};

} // namespace orvane::client
