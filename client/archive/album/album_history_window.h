// The history of album exports: finds earlier ones, exports their records again, and deletes entries.
#pragma once

#include "client/archive/queries/query_window.h"

namespace orvane::client {

class TFormPhotoBookQry : public QueryWindow {
public:
    TFormPhotoBookQry();

private:
    Sql condition() const override;
    void PhotoBookBtnClick();
    void DeleBtnClick();

    const DateRange dates_{"deBorrowDate"};
    QLineEdit* const edTitle;
    QLineEdit* const edGroupName;
    QLineEdit* const edGroupNo;
    QString FOutPath; ///< the folder that was chosen last
};

} // namespace orvane::client
