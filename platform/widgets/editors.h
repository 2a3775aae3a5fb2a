// Editors of one value each, bound or not: `new DataEdit("edDuty", {records, "Duty"})`.
#pragma once

#include "platform/widgets/field_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orvane {

class DataEdit : public QLineEdit, public FieldEditor {
    Q_OBJECT

public:
    explicit DataEdit(const QString& name, const Binding& binding = {});

    QVariant value() const override;

protected:
    QString shownText() const override { return text(); }
    void showValue(const QVariant& value) override;
};

/// A whole number, or none.
class DataNumberEdit : public DataEdit {
    Q_OBJECT

public:
    explicit DataNumberEdit(const QString& name, const Binding& binding = {});

    QVariant value() const override;
};

/// A day, typed or picked from a calendar, or none.
class DataDateEdit : public DataEdit {
    Q_OBJECT

public:
    explicit DataDateEdit(const QString& name, const Binding& binding = {});

    /// Invalid when the editor is empty. Throws when the text is no date.
    QDate date() const;
    QVariant value() const override;

protected:
    void showValue(const QVariant& value) override;
    void changeEvent(QEvent* event) override;

private:
    void showCalendar();

    QAction* calendar_;
};

/// Several lines of text. Enter moves on, as in the other editors; with Shift or Ctrl it breaks the line.
class DataMemo : public QPlainTextEdit, public FieldEditor {
    Q_OBJECT

public:
    explicit DataMemo(const QString& name, const Binding& binding = {}, int lines = 2);

    QString text() const;
    QVariant value() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QString shownText() const override { return text(); }
    void showValue(const QVariant& value) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lines_;
};

/// Text with a list of entries. When the entries have keys, the value is the key of the entry shown.
/// `setEditable(false)` allows only a choice.
class DataComboBox : public QComboBox, public FieldEditor {
    Q_OBJECT

public:
    explicit DataComboBox(const QString& name, const Binding& binding = {});

    /// What the combo shows stays. `keys` is empty, or has one key for each text.
    void setItems(const QStringList& texts, const QVariantList& keys = {});
    QStringList items() const;

    QString text() const { return currentText(); }
    /// The entry whose text is shown, blanks around it aside; -1 when there is none.
    int shownEntry() const;
    /// With keys, Null for a text that is no entry.
    QVariant value() const override;

    void showPopup() override;

    /// The trimmed text about to be committed is not empty and no entry. A handler may add it, or clear the combo.
    /// Without keys the text is then taken as it stands; with keys a bound combo goes back to its field's value.
    Event<const QString&> notInList;
    /// The list is about to open.
    Event<> dropDown;

protected:
    QString shownText() const override { return currentText(); }
    QString state() const override;
    void showValue(const QVariant& value) override;
    void checkEdit() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool hasKeys() const { return itemData(count() - 1).isValid(); }

    void keepShownWhileItemsChange();

    bool stepping_ = false;
    std::optional<QString> keptText_;
};

/// A click is committed at once.
class DataCheckBox : public QCheckBox, public FieldEditor {
    Q_OBJECT

public:
    DataCheckBox(const QString& name, const QString& caption, const Binding& binding = {});

    QVariant value() const override { return isChecked(); }

protected:
    QString shownText() const override { return isChecked() ? "1" : ""; }
    void showValue(const QVariant& value) override { setChecked(value.toBool()); }
};

/// Shows a field, in a format that `formatted` takes.
class DataLabel : public QLabel, private FieldEditor {
    Q_OBJECT

public:
    DataLabel(const QString& name, const Binding& binding, QString format = {});

private:
    QVariant value() const override { return text(); }
    QString shownText() const override { return {}; }
    void showValue(const QVariant& value) override;

    QString format_;
};

} // namespace orvane
