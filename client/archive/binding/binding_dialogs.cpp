#include "client/archive/binding/binding_dialogs.h"

#include "client/core/common/control_helpers.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/main_window/main_window.h"
#include "platform/widgets/display_format.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

const QString dayFormat = "yyyy.mm.dd";

QLabel* required(const QString& name, const QString& text)
{
    return ui::label(name, text, Qt::red);
}

/// Several types cannot share a volume.
bool haveOneType(ClientDataSet& records, const QList<RowId>& selected)
{
    const QString type = records.text("DocType");
    return std::ranges::all_of(selected, [&](RowId row) { return records.record(row).text("DocType") == type; });
}

} // namespace

BindingDialog::BindingDialog(const QString& name, const QString& caption, const BindingKind& kind, TFormMain& main,
                             const QString& numbersName, QLineEdit* nameEdit)
    : Form(name, caption)
    , kind_(kind)
    , main_(main)
    , numbers_(new DataComboBox(numbersName))
    , nameEdit_(nameEdit)
{
    numbers_->setMaxVisibleItems(12);
    numbers_->dropDown.connect(this, [this] { fillNumbers(); });
    onSignal(numbers_, &QComboBox::textActivated, this, [this](const QString& text) { show(text.trimmed()); });
    onEnter(numbers_, [this] { FOldNo = number(); });
    onExit(numbers_, [this] {
        if (!number().isEmpty() && number() != FOldNo)
            show(number());
    });
}

void BindingDialog::offerNextNumber()
{
    const QString next = nextNumber(kind_, scope(), firstNumber());
    numbers_->setCurrentText(next);
    shownAsNew_ = next;
}

void BindingDialog::fillNumbers()
{
    numbers_->setItems(lookUpTexts(Sql("select " + kind_.numberField + " from " + kind_.table)
                                   + where(equals(kind_.scopeField, scope()))
                                   + Sql(" order by " + kind_.numberField + " desc")));
}

void BindingDialog::show(const QString& number)
{
    const Record found = findBinding(kind_, number);
    if (found.isNull(kind_.numberField)) {
        describeNew();
        shownAsNew_ = number;
    } else {
        describe(found);
        shownAsNew_.clear();
    }
    FOldNo = number;
}

void BindingDialog::showExisting(const QList<QWidget*>& editors, bool existing)
{
    for (QWidget* editor : editors)
        ui::setGreyed(editor, existing);
}

void BindingDialog::BtnOKClick()
{
    const QString chosen = number();
    if (chosen.isEmpty()) {
        prompts::warning(kind_.noNumber);
        return numbers_->setFocus();
    }
    if (nameEdit_->text().isEmpty()) {
        prompts::warning(kind_.noName);
        return nameEdit_->setFocus();
    }
    const bool exists = !findBinding(kind_, chosen).isNull(kind_.numberField);
    if (exists && shownAsNew_ == chosen) {
        prompts::warning(kind_.taken); // someone else made it meanwhile: this dialog's description is not its own
        return show(chosen);
    }
    if (!exists) {
        if (!prompts::confirm(kind_.askNew))
            return;
        QVariantMap columns = newColumns();
        columns[kind_.numberField] = chosen;
        columns[kind_.nameField] = nameEdit_->text();
        insertBinding(kind_, columns);
        shownAsNew_.clear(); // it is this dialog's own now, should binding fail and OK come again
    }
    RecordList& records = main_.records();
    if (!bindRecords(kind_, records.rows(), records.grid().selectedRows(), chosen))
        return;
    FIsChanged = true;
    accept();
}

TFormDocmNoInpt::TFormDocmNoInpt(TFormMain& main)
    : BindingDialog("FormDocmNoInpt", "输入案卷编号", volumeBinding, main, "cbDocmNo",
                    ui::chinese(ui::lineEdit("edDocmName")))
    , edDocmName(nameEdit())
    , edStorePlace(ui::chinese(ui::lineEdit("edStorePlace")))
    , edComment(ui::chinese(ui::lineEdit("edComment")))
{
    const QString docType = main.records().rows().text("DocType");
    FDocmType = volumeTypeOf(docType);
    setLayout(ui::column({
        ui::form({{required("Label1", "案卷名"), edDocmName, 2},
                  {"案卷类型", ui::label("lbDocType", docType, Qt::blue)},
                  {required("Label3", "案卷号"), cbDocmNo},
                  {"进馆日期", dtComeInDate},
                  {"存放位置", edStorePlace},
                  {"备注", edComment, 2},
                  {"开始时间", lbMinDate},
                  {"结束时间", lbMaxDate}},
                 2),
        ui::buttonRow({okButton("BtnOK", [this] { BtnOKClick(); }), cancelButton()}),
    }));
    SetFormIme(this);
    offerNextNumber();
}

void TFormDocmNoInpt::describe(const Record& volume)
{
    edDocmName->setText(volume.text("DocmName"));
    dtComeInDate->setValue(volume.value("ComeInDate"));
    edStorePlace->setText(volume.text("StorePlace"));
    edComment->setText(volume.text("Comment"));
    lbMinDate->setText(formatted(volume.value("MinDate"), dayFormat));
    lbMaxDate->setText(formatted(volume.value("MaxDate"), dayFormat));
    showExisting({edDocmName, dtComeInDate, edStorePlace, edComment}, true);
}

void TFormDocmNoInpt::describeNew()
{
    for (QLineEdit* editor : {edDocmName, edStorePlace, edComment})
        editor->clear();
    dtComeInDate->setValue({});
    lbMinDate->clear();
    lbMaxDate->clear();
    showExisting({edDocmName, dtComeInDate, edStorePlace, edComment}, false);
}

QVariantMap TFormDocmNoInpt::newColumns() const
{
    return {{"DocmType", FDocmType},
            {"ComeInDate", dtComeInDate->value()},
            {"StorePlace", edStorePlace->text()},
            {"Comment", edComment->text()}};
}

TFormGroupNoInpt::TFormGroupNoInpt(TFormMain& main)
    : BindingDialog("FormGroupNoInpt", "输入组号", groupBinding, main, "cbGroupNo",
                    ui::chinese(ui::lineEdit("edGroupName")))
    , edGroupName(nameEdit())
{
    edYearNum->setText(QString::number(QDate::currentDate().year()));
    FillClassCodeCombo(cbClassCode, "DocClass");
    cbClassCode->setEditable(false);
    setLayout(ui::column({
        ui::form({{"年度", edYearNum},
                  {required("Label2", "组号"), cbGroupNo},
                  {required("Label3", "组名"), edGroupName, 2},
                  {"分类", cbClassCode, 2},
                  {"开始时间", lbMinDate},
                  {"结束时间", lbMaxDate},
                  {"组内数量：", lbPhotoNum}},
                 2),
        ui::buttonRow({okButton("BtnOK", [this] { BtnOKClick(); }), cancelButton()}),
    }));
    SetFormIme(this);
    offerNextNumber();
}

QString TFormGroupNoInpt::firstNumber() const
{
    return QString::number(QDate::currentDate().year()) + kind_.firstCounter;
}

void TFormGroupNoInpt::describe(const Record& group)
{
    edYearNum->setText(group.text("YearNum"));
    edGroupName->setText(group.text("GroupName"));
    cbClassCode->setCurrentIndex(std::max(0, cbClassCode->findData(group.text("ClassCode"))));
    lbMinDate->setText(formatted(group.value("MinDate"), dayFormat));
    lbMaxDate->setText(formatted(group.value("MaxDate"), dayFormat));
    lbPhotoNum->setText(group.text("PhotoNum"));
    showExisting({edYearNum, edGroupName, cbClassCode}, true);
}

void TFormGroupNoInpt::describeNew()
{
    edGroupName->clear();
    cbClassCode->setCurrentIndex(0);
    for (QLabel* label : {lbMinDate, lbMaxDate, lbPhotoNum})
        label->clear();
    showExisting({edYearNum, edGroupName, cbClassCode}, false);
}

QVariantMap TFormGroupNoInpt::newColumns() const
{
    return {{"YearNum", edYearNum->text().trimmed()}, {"ClassCode", cbClassCode->value()}};
}

void attachBindingDialogs(TFormMain& main)
{
    main.commands().attach("ItemDocm", [&main] {
        ClientDataSet& records = main.records().rows();
        const QList<RowId> selected = main.records().grid().selectedRows();
        if (selected.size() > 1 && !haveOneType(records, selected))
            return prompts::warning("所选记录的档案类型不相同，不能组成一卷");
        dm().SaveAllData();
        TFormDocmNoInpt dialog(main);
        dialog.showModal();
        if (dialog.FIsChanged && dm().selectedNode.FieldName == "DocmType")
            main.volumes().BtnRefreshClick();
    });
    main.commands().attach("ItemGrp", [&main] {
        dm().SaveAllData();
        TFormGroupNoInpt dialog(main);
        dialog.showModal();
        if (dialog.FIsChanged && dm().selectedNode.FieldName == "YearNum")
            main.groups().BtnRefreshClick();
    });
}

} // namespace orvane::client
