// The window in which the description of photo records is typed and corrected: it edits the current row of the main
// window's record list, and moves with it.
#pragma once

#include "client/archive/entry/entry_window.h"
#include "platform/widgets/editors.h"

class QTabWidget;

namespace orvane::client {

class TFormDocInpt : public EntryWindow {
public:
    explicit TFormDocInpt(TFormMain& main);

    /// What the binding of the editors does not show: the serial number.
    void ShowData();
    /// Appends a record. From the window's own button, the current one is checked first.
    void BtnNewClick(bool fromOwnButton = false);
    void DisSomeBtn();
    void EnbSomeBtn();
    /// The required editors are named by the captions of their fields.
    void SetEditFldHint();

private:
    QWidget* editors();
    QLayout* keyWordsRow();
    DataEdit* edit(const QString& name, const QString& field, bool chinese = false);
    DataDateEdit* dateEdit(const QString& name, const QString& field);
    DataComboBox* codes(const QString& name, const QString& field, const QString& table, const QString& orderBy);
    /// The label of a field, red for a required one.
    static QWidget* caption(const QString& field, const QString& text, bool required = false);

    void StatusNameChange();
    void KeyWordsChange();
    void checkQueryNo();
    void BtnKeyClick();
    void BtnGetKeyClick();
    void AppendToKeyWords(const QString& Words);
    void setKeyWords(const QString& text);
    void BtnDupClick();
    void BtnSaveClick();
    void BtnDeleteClick();
    bool isBlankRecord() const;
    bool closing() override;

    QTabWidget* pcDocInpt = nullptr;
    QWidget* PanelEdit = nullptr;
    DataMemo* memTitle;
    DataComboBox* cbClassCode;
    DataEdit* edQueryNo;
    QLineEdit* edSerialNo = ui::readOnly(ui::lineEdit("edSerialNo"));
    DataEdit* edPicMan;
    DataDateEdit* dtPicDate;
    DataEdit* edPicPlace;
    DataEdit* edPeople;
    DataMemo* memContent;
    DataEdit* edKeyWords;
    QToolButton* BtnKey = nullptr;
    QToolButton* BtnNew = nullptr;
    QToolButton* BtnDup = nullptr;
    QToolButton* BtnDelete = nullptr;
    /// Set while the window itself gives fields their values, which are then no user's change.
    bool settingFields_ = false;
};

/// The record, volume and group commands of the main window that open the entry windows and the binding dialogs.
void attachEntryWindows(TFormMain& main);

} // namespace orvane::client
