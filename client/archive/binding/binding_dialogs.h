// The dialogs that bind the current or the selected records into a volume or a photo group, which they create when
// its number is new.
#pragma once

#include "client/archive/binding/binding_rules.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/form.h"

namespace orvane::client {

class TFormMain;

/// What the two dialogs share: the number, looked up in the archive as it is typed, and OK.
class BindingDialog : public Form {
public:
    /// Whether records were given the number.
    bool FIsChanged = false;

protected:
    BindingDialog(const QString& name, const QString& caption, const BindingKind& kind, TFormMain& main,
                  const QString& numbersName, QLineEdit* nameEdit);

    /// Offers the next number of the scope, as a new one.
    void offerNextNumber();
    QString number() const { return numbers_->text().trimmed(); }
    DataComboBox* numbers() const { return numbers_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    void BtnOKClick();

    virtual QString scope() const = 0;
    virtual QString firstNumber() const = 0;
    /// Shows an existing one, or empties what describes it for a new one.
    virtual void describe(const Record& binding) = 0;
    virtual void describeNew() = 0;
    /// What a new one is made of, besides its number.
    virtual QVariantMap newColumns() const = 0;

    /// Colours the editors of what describes it: in the colour of buttons for an existing one.
    static void showExisting(const QList<QWidget*>& editors, bool existing);

    const BindingKind& kind_;
    TFormMain& main_;

private:
    void fillNumbers();
    void show(const QString& number);

    DataComboBox* numbers_;
    QLineEdit* nameEdit_;
    QString FOldNo;      ///< the number when the combo was entered
    QString shownAsNew_; ///< the number that the dialog described as new
};

/// "输入案卷编号"
class TFormDocmNoInpt : public BindingDialog {
public:
    explicit TFormDocmNoInpt(TFormMain& main);

private:
    QString scope() const override { return FDocmType; }
    QString firstNumber() const override { return FDocmType + kind_.firstCounter; }
    void describe(const Record& volume) override;
    void describeNew() override;
    QVariantMap newColumns() const override;

    QString FDocmType;
    DataComboBox* cbDocmNo = numbers();
    QLineEdit* edDocmName;
    DataDateEdit* dtComeInDate = new DataDateEdit("dtComeInDate");
    QLineEdit* edStorePlace;
    QLineEdit* edComment;
    QLabel* lbMinDate = ui::label("lbMinDate", {}, Qt::blue);
    QLabel* lbMaxDate = ui::label("lbMaxDate", {}, Qt::blue);
};

/// "输入组号"
class TFormGroupNoInpt : public BindingDialog {
public:
    explicit TFormGroupNoInpt(TFormMain& main);

private:
    QString scope() const override { return edYearNum->text().trimmed(); }
    QString firstNumber() const override;
    void describe(const Record& group) override;
    void describeNew() override;
    QVariantMap newColumns() const override;

    QLineEdit* edYearNum = ui::lineEdit("edYearNum");
    DataComboBox* cbGroupNo = numbers();
    QLineEdit* edGroupName;
    DataComboBox* cbClassCode = new DataComboBox("cbClassCode");
    QLabel* lbMinDate = ui::label("lbMinDate", {}, Qt::blue);
    QLabel* lbMaxDate = ui::label("lbMaxDate", {}, Qt::blue);
    QLabel* lbPhotoNum = ui::label("lbPhotoNum", {}, Qt::blue);
};

/// The commands 组卷 and 加入组 of the main window.
void attachBindingDialogs(TFormMain& main);

} // namespace orvane::client
