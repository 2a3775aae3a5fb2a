// The editor of the volume list: volumes are created, described, renumbered with their records, deleted and printed.
#pragma once

#include "client/archive/entry/entry_window.h"
#include "platform/widgets/editors.h"

namespace orvane::client {

class TFormDocDocmInpt : public EntryWindow {
public:
    explicit TFormDocDocmInpt(TFormMain& main);

    /// Appends a volume with the next number of its type. From the window's own button, the current one is checked
    /// first.
    void BtnNewDocmClick(bool fromOwnButton = false);
    void DisSomeBtn();
    void EnbSomeBtn();

private:
    void cbDocmNoChange();
    void BtnSaveDocmClick();
    bool closing() override;

    DataEdit* edDocmName;
    DataComboBox* cbDocmTypeName;
    DataEdit* edDocmNo;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QToolButton* BtnDeleteDocm;
    QToolButton* BtnPrnDocm;
    QString FOldDocmNo; ///< the number shown when `edDocmNo` was entered
    bool settingNumber_ = false;
};

} // namespace orvane::client
