// Batch editing: the records selected in the main window's list all take the values that the user fills in.
#pragma once

#include "platform/widgets/editors.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class RecordList;
class TFormMain;

/// What every record takes. Fields that are not named keep each record's own value.
struct BatchValues {
    QList<std::pair<QString, QVariant>> fields;
    QString classCode;  ///< with the class comes the next query number of the class
    QString statusName; ///< fills the archiving or processing fields as the record entry window does
};

/// Writes the values into the records, in this order, and sends each to the server before the next. A record that
/// the server refuses keeps its own values. Gives one line for each of those, with the reason. Stops after the
/// record at which the progress window is cancelled.
QStringList assignToRecords(ClientDataSet& records, const QList<RowId>& rows, const BatchValues& values);

void attachBatchEditing(TFormMain& main);

class TFormDocEditBump : public Form {
public:
    explicit TFormDocEditBump(RecordList& records);

private:
    void layOut();
    /// Throws when an editor holds what no record can take.
    BatchValues filledValues() const;
    void BtnOKClick();
    void BtnKeyClick();
    void edKeyWordsExit();

    RecordList& records_;
    QString FKeyWordsOnEnter;
    /// The editors whose text or value becomes the field's, when they are not blank.
    QList<std::pair<QString, FieldEditor*>> editors_;

    DataComboBox* cbClassCode = new DataComboBox("cbClassCode");
    DataComboBox* cbStatusName;
    DataEdit* edKeyWords = new DataEdit("edKeyWords");
};

} // namespace orvane::client
