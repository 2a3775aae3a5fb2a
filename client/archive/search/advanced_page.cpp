#include "client/archive/search/advanced_page.h"

#include "client/core/captions/field_captions.h"
#include "client/core/common/conditions.h"
#include "client/core/common/control_helpers.h"
#include "platform/base/dates.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/layouts.h"

#include <QCollator>
#include <QStackedWidget>
#include <QTimeEdit>

namespace orvane::client {
namespace {

constexpr int FRowCount = 5;

const Captions& captionsOf(QryType list)
{
    return list == QryType::Records ? FieldCaptions : list == QryType::Volumes ? DocmFieldCaptions : GrpFieldCaptions;
}

} // namespace

/// The editor of its value follows the chosen field.
class AdvancedPage::Row : public QWidget {
public:
    explicit Row(const QString& number)
        : cbLogic(ui::comboBox("cbLogic" + number, {"并且", "或者"}))
        , cbField(ui::comboBox("cbField" + number))
        , cbOpe(ui::comboBox("cbOpe" + number))
        , edValue(ui::chinese(ui::lineEdit("edValue" + number)))
        , cbValue(ui::chinese(new DataComboBox("cbValue" + number)))
        , dtPacker(new DataDateEdit("dtPacker" + number))
        , tmValue(ui::make<QTimeEdit>("tmValue" + number))
    {
        cbField->setMaxVisibleItems(20);
        cbValue->setMaxVisibleItems(12);
        cbOpe->setMinimumContentsLength(6);
        tmValue->setDisplayFormat("HH:mm:ss");
        for (QWidget* editor : std::initializer_list<QWidget*>{edValue, cbValue, dtPacker, tmValue})
            editors_->addWidget(editor);
        editors_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setLayout(ui::row({cbLogic, ui::grow(cbField, 2), cbOpe, ui::grow(editors_, 3)}));
        layout()->setContentsMargins({});
        onSignal(cbField, &QComboBox::currentIndexChanged, this, &Row::SetFieldChg);
    }

    void offer(const QList<rItem>& fields, const Captions& captions)
    {
        const QSignalBlocker silent(cbField);
        fields_ = fields;
        cbField->clear();
        for (const rItem& field : fields_)
            cbField->addItem(GetDisName(captions, field.FieldName));
        cbField->setCurrentIndex(-1);
        cbOpe->clear();
    }

    bool joinsWithAnd() const { return cbLogic->currentIndex() == 0; }

    /// Empty while the row is incomplete.
    Sql condition() const
    {
        const QString value = cbField->currentIndex() < 0 ? QString() : valueText();
        if (value.isEmpty())
            return {};
        const rItem& field = fields_[cbField->currentIndex()];
        if ((field.Kind == ValueKind::Integer && !ChkIntInput(edValue))
            || (field.Kind == ValueKind::Decimal && !ChkFloatInput(edValue)))
            throw Abort();
        return fieldCondition(field, cbOpe->currentText(), value);
    }

private:
    bool shows(const QWidget* editor) const { return editors_->currentWidget() == editor; }

    QString valueText() const
    {
        if (shows(dtPacker))
            return dateText(dtPacker->date());
        if (shows(tmValue))
            return tmValue->text();
        return (shows(cbValue) ? cbValue->text() : edValue->text()).trimmed();
    }

    void SetFieldChg(int index)
    {
        const rItem& field = fields_.at(index);
        cbOpe->clear();
        cbOpe->addItems(field.OpSet);
        if (field.Kind == ValueKind::Date) {
            if (!shows(dtPacker))
                dtPacker->setValue(QDate::currentDate());
            editors_->setCurrentWidget(dtPacker);
        } else if (field.Kind == ValueKind::Time) {
            if (!shows(tmValue))
                tmValue->setTime({0, 0});
            editors_->setCurrentWidget(tmValue);
        } else if (field.Lookup.isEmpty()) {
            edValue->clear();
            editors_->setCurrentWidget(edValue);
        } else {
            fillChoices(field.Lookup.section(',', 0, 0), field.Lookup.section(',', 1));
            editors_->setCurrentWidget(cbValue);
        }
    }

    void fillChoices(const QString& table, const QString& column)
    {
        if (column == "ClassNameCode") {
            FillClassCodeCombo(cbValue, "DocClass");
        } else {
            FillDBComboBoxEh(cbValue, column, {}, table);
            cbValue->insertItem(0, {});
        }
        cbValue->setCurrentIndex(0);
        cbValue->clearEditText();
    }

    QList<rItem> fields_;
    QComboBox* cbLogic;
    QComboBox* cbField;
    QComboBox* cbOpe;
    QStackedWidget* editors_ = new QStackedWidget;
    QLineEdit* edValue;
    DataComboBox* cbValue;
    DataDateEdit* dtPacker;
    QTimeEdit* tmValue;
};

AdvancedPage::AdvancedPage(QryType list)
    : list_(list)
{
    ui::Items lines;
    for (int number = 1; number <= FRowCount; ++number) {
        rows_ << new Row(QString::number(number));
        lines.emplace_back(rows_.last());
    }
    lines.push_back(ui::stretch());
    setLayout(ui::column(lines));
    fillFields();
}

void AdvancedPage::fillFields()
{
    const Captions& captions = captionsOf(list_);
    QList<rItem> fields = searchFields(list_);
    if (list_ == QryType::Records)
        fields.removeIf([&](const rItem& field) { return !GetFieldIsUsed(captions, field.FieldName); });
    std::ranges::sort(fields, QCollator(), [&](const rItem& field) { return GetDisName(captions, field.FieldName); });
    for (Row* row : rows_)
        row->offer(fields, captions);
}

Sql AdvancedPage::GetAdvSQL() const
{
    Sql all;
    for (const Row* row : rows_) {
        const Sql condition = row->condition();
        if (condition.isEmpty())
            continue;
        if (!all.isEmpty())
            all += row->joinsWithAnd() ? Sql(" and ") : Sql(" or ");
        all += "(" + condition + ")";
    }
    return all;
}

} // namespace orvane::client
