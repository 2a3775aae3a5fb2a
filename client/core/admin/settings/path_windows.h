// Where the server stores new files, and along which folders it looks for stored ones. All are the server's folders.
#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/widgets/form.h"

namespace orvane {
class DataGrid;
}

namespace orvane::client {

/// The storage root is stored when the window is left, and is always a read path too.
class TFormSysPath : public Form {
public:
    TFormSysPath();

private:
    void browse();
    void ChkAndSave();
    void BtnSoundReadClick();
    void FormClose() override;

    QString savedRoot_;
    QLineEdit* edImage = ui::lineEdit("edImage");
};

/// The read paths, in the order in which they are searched. They are stored all at once, on OK.
class TFormUserReadPath : public Form {
public:
    TFormUserReadPath();
    ~TFormUserReadPath() override;

private:
    void browse();
    void BtnAddClick();
    void BtnDeleteClick();
    void moveBy(int rows);
    void BtnOKClick();

    ClientDataSet& paths_;
    DataGrid* DBGrid1;
};

} // namespace orvane::client
