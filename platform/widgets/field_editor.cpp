#include "platform/widgets/field_editor.h"

#include "platform/widgets/commands.h"

#include <QKeyEvent>

namespace orvane {

void FieldEditor::attach(QWidget* control, const QString& name, const Binding& binding)
{
    control_ = control;
    binding_ = binding;
    control->setObjectName(name);
    onEvent(control, &listener_, [this](QEvent* event) { return filter(event); });

    if (ClientDataSet* rows = binding_.rows) {
        rows->flushEditors.connect(&listener_, [this] { commit(); });
        QObject::connect(rows, &ClientDataSet::reset, &listener_, [this] { followRow(); });
        QObject::connect(rows, &ClientDataSet::currentChanged, &listener_, [this] { followRow(); });
        QObject::connect(rows, &ClientDataSet::rowChanged, &listener_, [this, rows](int position) {
            if (rows->rowIdAt(position) == row_ && hasField() && rows->record(row_).value(field()) != settledValue_)
                revert();
        });
    }
    followRow();
}

void FieldEditor::setValue(const QVariant& value)
{
    if (!isBound()) {
        settle(value);
        return;
    }
    revert();
    binding_.rows->set(field(), value);
}

void FieldEditor::commit()
{
    if (committing_ || !holdsEdit())
        return;
    if (isBound() && (!hasField() || row_ != binding_.rows->bookmark() || row_ == noRow)) {
        revert();
        return;
    }
    const QScopedValueRollback committing(committing_, true);
    const QVariant accepted = checkedValue();
    if (!holdsEdit())
        return;
    if (isBound() || !accepted.isNull()) {
        setValue(accepted);
    } else {
        settledValue_ = accepted;
        settledState_ = state();
    }
}

void FieldEditor::revert()
{
    if (isBound())
        settle(hasField() ? binding_.rows->record(row_).value(field()) : QVariant());
    else
        settle(QVariant(settledValue_));
}

bool FieldEditor::hasField() const
{
    return binding_.rows->hasField(field());
}

QVariant FieldEditor::checkedValue()
{
    try {
        beforeCommit.raise();
        checkEdit();
        if (!isBound())
            return value();
        const Fields& fields = binding_.rows->fields();
        const FieldDef definition = fields[fieldIndex(fields, field())];
        const QVariant fitted = converted(value(), definition.type);
        if (definition.type == FieldType::Text && definition.size > 0
            && fitted.toString().toUcs4().size() > definition.size)
            throw Error(QString("输入的内容太长，最多可输入%1个字符。").arg(definition.size));
        return fitted;
    } catch (...) {
        control_->setFocus();
        throw;
    }
}

void FieldEditor::settle(const QVariant& value)
{
    const QScopedValueRollback quiet(committing_, true); // a handler of the control's signals may post
    settledValue_ = value;
    showValue(value);
    settledState_ = state();
}

void FieldEditor::followRow()
{
    row_ = isBound() ? binding_.rows->bookmark() : noRow;
    revert();
}

bool FieldEditor::filter(QEvent* event)
{
    const bool withoutRow = isBound() && row_ == noRow;
    if (isExit(control_, event)) {
        runCommand({this, &FieldEditor::commit});
    } else if (event->type() == QEvent::InputMethod) {
        return withoutRow;
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && holdsEdit()) {
            revert();
            return true;
        }
        return withoutRow && !key->text().isEmpty() && key->text().front().isPrint();
    }
    return false;
}

} // namespace orvane
