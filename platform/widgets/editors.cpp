#include "platform/widgets/editors.h"

#include "platform/base/dates.h"
#include "platform/widgets/application.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/display_format.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QWidgetAction>

namespace orvane {
namespace {

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : text;
}

} // namespace

DataEdit::DataEdit(const QString& name, const Binding& binding)
{
    attach(this, name, binding);
}

QVariant DataEdit::value() const
{
    return textOrNull(text());
}

void DataEdit::showValue(const QVariant& value)
{
    if (const QString shown = orvane::displayText(value); shown != text()) {
        setText(shown);
        if (!hasFocus())
            setCursorPosition(0);
    }
}

DataNumberEdit::DataNumberEdit(const QString& name, const Binding& binding)
    : DataEdit(name, binding)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,9}"), this));
}

QVariant DataNumberEdit::value() const
{
    return converted(text(), FieldType::Integer);
}

DataDateEdit::DataDateEdit(const QString& name, const Binding& binding)
    : DataEdit(name, binding)
    , calendar_(addAction(themeIcon("view-calendar"), TrailingPosition))
{
    onClick(calendar_, {this, &DataDateEdit::showCalendar});
    setMinimumWidth(fontMetrics().horizontalAdvance("0000.00.00") + 40);
    revert(); // the base could only show the time of day as well
}

QDate DataDateEdit::date() const
{
    if (isBlank())
        return {};
    if (const std::optional<QDate> day = parseDate(text().trimmed()))
        return *day;
    throw Error(QString("“%1”不是有效的日期，请按 yyyy.mm.dd 输入。").arg(text()));
}

QVariant DataDateEdit::value() const
{
    return isBlank() ? QVariant() : date();
}

void DataDateEdit::showValue(const QVariant& value)
{
    DataEdit::showValue(value.typeId() == QMetaType::QDateTime ? value.toDate() : value);
}

void DataDateEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        calendar_->setVisible(!isReadOnly());
    DataEdit::changeEvent(event);
}

void DataDateEdit::showCalendar()
{
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(parseDate(text()).value_or(QDate::currentDate()));
    auto* holder = new QWidgetAction(popup);
    holder->setDefaultWidget(calendar);
    popup->addAction(holder);

    for (const auto picked : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        onSignal(calendar, picked, this, [this, popup](QDate day) {
            popup->close();
            setText(dateText(day));
            commit();
        });
    }
    popup->popup(mapToGlobal(rect().bottomLeft()));
    calendar->setFocus();
}

DataMemo::DataMemo(const QString& name, const Binding& binding, int lines)
    : lines_(lines)
{
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    attach(this, name, binding);
}

QString DataMemo::text() const
{
    // `toPlainText` would turn no-break spaces into blanks.
    return document()->toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

QVariant DataMemo::value() const
{
    return textOrNull(text());
}

QSize DataMemo::sizeHint() const
{
    return {120, lines_ * fontMetrics().lineSpacing() + 2 * (frameWidth() + int(document()->documentMargin()) + 2)};
}

void DataMemo::showValue(const QVariant& value)
{
    if (const QString shown = displayText(value); shown != text())
        setPlainText(shown);
}

void DataMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QPlainTextEdit::keyPressEvent(event);
    else if (!isReadOnly() && event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        insertPlainText("\n");
    else
        event->ignore();
}

DataComboBox::DataComboBox(const QString& name, const Binding& binding)
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    setPlaceholderText(" "); // without one, Qt chooses the first entry that is added
    keepShownWhileItemsChange();
    onSignal(this, &QComboBox::activated, this, [this] {
        if (!stepping_)
            commit();
    });
    attach(this, name, binding);
}

void DataComboBox::keepShownWhileItemsChange()
{
    const auto remember = [this] { keptText_ = holdsEdit() || !isBound() ? std::optional(text()) : std::nullopt; };
    const auto restore = [this] {
        if (isBound())
            revert();
        if (keptText_ && *keptText_ != text())
            setCurrentText(*keptText_);
    };
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this, remember);
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, remember);
    connect(model(), &QAbstractItemModel::rowsInserted, this, restore);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, restore);
}

void DataComboBox::setItems(const QStringList& texts, const QVariantList& keys)
{
    QList<QStandardItem*> entries;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        entries.append(new QStandardItem(texts[index]));
        entries.last()->setData(keys.value(index), Qt::UserRole);
    }
    clear();
    static_cast<QStandardItemModel*>(model())->invisibleRootItem()->appendRows(entries);
}

QStringList DataComboBox::items() const
{
    QStringList texts;
    for (int index = 0; index < count(); ++index)
        texts.append(itemText(index));
    return texts;
}

int DataComboBox::shownEntry() const
{
    const QString shown = text().trimmed();
    const auto isShown = [&](int index) { return itemText(index).trimmed() == shown; };
    if (currentIndex() >= 0 && isShown(currentIndex()))
        return currentIndex();
    for (int index = 0; index < count(); ++index) {
        if (isShown(index))
            return index;
    }
    return -1;
}

QVariant DataComboBox::value() const
{
    return hasKeys() ? itemData(shownEntry()) : textOrNull(text().trimmed());
}

void DataComboBox::showPopup()
{
    if (runCommand([this] { dropDown.raise(); }))
        QComboBox::showPopup();
}

QString DataComboBox::state() const
{
    return text() + '\n' + value().toString();
}

void DataComboBox::showValue(const QVariant& value)
{
    const QString wanted = displayText(value);
    if (!hasKeys()) {
        setCurrentIndex(findText(wanted));
        setEditText(wanted);
    } else {
        int entry = count() - 1;
        while (entry >= 0 && displayText(itemData(entry)) != wanted)
            --entry;
        setCurrentIndex(entry);
        setEditText(itemText(entry));
    }
    if (lineEdit() && !hasFocus())
        lineEdit()->setCursorPosition(0);
}

void DataComboBox::checkEdit()
{
    const auto isUnlisted = [this] { return !isBlank() && shownEntry() < 0; };
    if (isUnlisted())
        notInList.raise(text().trimmed());
    if (isUnlisted() && hasKeys() && isBound())
        revert();
}

// The entries that the arrow keys or the wheel pass on their way are not the user's choice yet.

void DataComboBox::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback stepping(stepping_, true);
    QComboBox::keyPressEvent(event);
}

void DataComboBox::wheelEvent(QWheelEvent* event)
{
    const QScopedValueRollback stepping(stepping_, true);
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

DataCheckBox::DataCheckBox(const QString& name, const QString& caption, const Binding& binding)
    : QCheckBox(caption)
{
    onClick(this, [this] { commit(); });
    attach(this, name, binding);
}

DataLabel::DataLabel(const QString& name, const Binding& binding, QString format)
    : format_(std::move(format))
{
    setTextFormat(Qt::PlainText);
    attach(this, name, binding);
}

void DataLabel::showValue(const QVariant& value)
{
    setText(formatted(value, format_));
}

} // namespace orvane
