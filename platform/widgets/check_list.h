// A list of texts with a check box each, in one or more columns.
#pragma once

#include <QListWidget>

namespace orvane {

class CheckList : public QListWidget {
    Q_OBJECT

public:
    explicit CheckList(const QString& name, int columns = 1);

    /// All unchecked.
    void setItems(const QStringList& texts);
    void addEntry(const QString& text, bool checked = false);

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    QStringList checkedTexts() const;
    /// Checks these and no others.
    void setCheckedTexts(const QStringList& texts);
    /// Of the selected entry; empty when there is none.
    QString selectedText() const;

signals:
    /// The user has changed a check, and that entry is the selected one now. The setters above are silent.
    void toggled(int row, bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int columns_;
    bool setting_ = false;
};

} // namespace orvane
