#include "platform/widgets/check_list.h"

#include <QScopedValueRollback>

namespace orvane {

CheckList::CheckList(const QString& name, int columns)
    : columns_(columns)
{
    setObjectName(name);
    setWrapping(columns > 1);
    setResizeMode(Adjust);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        if (setting_)
            return;
        const int changed = row(entry);
        const bool checked = isChecked(changed);
        setCurrentRow(changed);
        emit toggled(changed, checked);
    });
}

void CheckList::setItems(const QStringList& texts)
{
    clear();
    for (const QString& text : texts)
        addEntry(text);
}

void CheckList::addEntry(const QString& text, bool checked)
{
    addItem(text);
    setChecked(count() - 1, checked);
}

bool CheckList::isChecked(int row) const
{
    return item(row) && item(row)->checkState() == Qt::Checked;
}

void CheckList::setChecked(int row, bool checked)
{
    const QScopedValueRollback setting(setting_, true);
    if (QListWidgetItem* entry = item(row))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckList::setAllChecked(bool checked)
{
    for (int row = 0; row < count(); ++row)
        setChecked(row, checked);
}

QStringList CheckList::checkedTexts() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row) {
        if (isChecked(row))
            texts.append(item(row)->text());
    }
    return texts;
}

void CheckList::setCheckedTexts(const QStringList& texts)
{
    for (int row = 0; row < count(); ++row)
        setChecked(row, texts.contains(item(row)->text()));
}

QString CheckList::selectedText() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void CheckList::resizeEvent(QResizeEvent* event)
{
    if (columns_ > 1)
        setGridSize({(viewport()->width() - 1) / columns_, fontMetrics().height() + 4});
    QListWidget::resizeEvent(event);
}

} // namespace orvane
