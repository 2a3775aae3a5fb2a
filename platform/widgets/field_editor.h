// What all editors of a value share: the binding to a field of a dataset's current row.
#pragma once

#include "platform/dataset/client_dataset.h"

#include <QPointer>
#include <QWidget>

namespace orvane {

/// `{records, "Title"}`; `{}` leaves the editor unbound.
struct Binding {
    Binding() = default;
    Binding(ClientDataSet& dataset, QString fieldName)
        : rows(&dataset)
        , field(std::move(fieldName))
    {
    }

    QPointer<ClientDataSet> rows;
    QString field;
};

/// An editor shows its field and follows it. Text that is typed into it, or put there with `setText`, is held until
/// it is committed: when the editor is left or the dataset posts. Escape takes held text back.
class FieldEditor {
public:
    virtual ~FieldEditor() = default;

    const QString& field() const { return binding_.field; }

    /// What the editor shows; Null when it is empty. Throws when the text is no such value.
    virtual QVariant value() const = 0;
    /// Shows the value, and writes it to the field when the editor is bound.
    void setValue(const QVariant& value);
    bool isBlank() const { return shownText().trimmed().isEmpty(); }

    bool holdsEdit() const { return state() != settledState_; }
    /// Hands held text to the field. When that text is refused it stays, and the editor takes the focus.
    void commit();
    /// Shows the field's value again.
    void revert();

    /// Held text is about to be committed. A handler may change the text, or throw to refuse it.
    Event<> beforeCommit;

protected:
    /// The last step in the constructor of an editor.
    void attach(QWidget* control, const QString& name, const Binding& binding);
    bool isBound() const { return binding_.rows; }

    virtual QString shownText() const = 0;
    virtual void showValue(const QVariant& value) = 0;
    /// Differs whenever the user has changed something.
    virtual QString state() const { return shownText(); }
    /// After `beforeCommit`, the editor's own look at the held text.
    virtual void checkEdit() {}

private:
    bool hasField() const;
    QVariant checkedValue();
    void settle(const QVariant& value);
    void followRow();
    bool filter(QEvent* event);

    QObject listener_; ///< ends the connections before the control, which outlives this part, is gone
    QWidget* control_ = nullptr;
    Binding binding_;
    RowId row_ = noRow;
    QVariant settledValue_;
    QString settledState_;
    bool committing_ = false;
};

} // namespace orvane
