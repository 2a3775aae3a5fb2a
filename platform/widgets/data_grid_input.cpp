// The grid under the mouse and the keys, and the editing of its cells, which the bound editors do.

#include "platform/widgets/application.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/grid_model.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

namespace orvane {
namespace {

FieldEditor& asEditor(QWidget* control)
{
    return dynamic_cast<FieldEditor&>(*control);
}

bool isTyping(const QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    return plain && !event->text().isEmpty()
           && (event->text().front().isPrint() || event->text().front().isSurrogate());
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->position().toPoint());
    const bool wasCurrent = cell == cursorIndex() && selected_.size() <= 1;
    const bool plainClick = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    runCommand([&] {
        finishEditing();
        const RowId row = model_->recordAt(cell.row()).id();
        if (row == noRow)
            return;
        if (event->button() != Qt::LeftButton && isSelected(row)) {
            rows().goTo(row);
            return;
        }
        pressCell(cell.row(), cell.column(), event->modifiers());
        if (event->button() != Qt::LeftButton || rows().bookmark() != row)
            return;
        emit cellClicked(QString(columns()[column_].field));
        if (plainClick && isCheckCell())
            toggleCheck();
        else if (plainClick && wasCurrent)
            openEditor();
    });
}

void DataGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !cell.isValid() || cell.row() != model_->cursorPosition())
        return;
    runCommand([this] {
        if (isCheckCell() && canEditCell())
            toggleCheck();
        else if (!openEditor())
            emit rowDoubleClicked();
    });
}

void DataGrid::pressCell(int position, int column, Qt::KeyboardModifiers modifiers)
{
    const RowId row = rows().rowIdAt(position);
    finishEditing();
    if (anchor_ == noRow || selected_.empty())
        anchor_ = rows().bookmark();
    if (!rows().goTo(row))
        return;
    column_ = column;
    showCursor();
    if (!options_.multiSelect)
        return;
    if (modifiers & Qt::ShiftModifier) {
        selectFromAnchor(modifiers & Qt::ControlModifier);
        return;
    }
    anchor_ = row;
    if (modifiers & Qt::ControlModifier)
        setSelected(row, !isSelected(row));
    else
        replaceSelection({row});
}

void DataGrid::selectFromAnchor(bool keepOthers)
{
    const int cursor = rows().position();
    const int anchor = rows().positionOf(anchor_) < 0 ? cursor : rows().positionOf(anchor_);
    std::set<RowId> chosen = keepOthers ? selected_ : std::set<RowId>();
    for (int position = std::min(anchor, cursor); position <= std::max(anchor, cursor); ++position)
        chosen.insert(rows().rowIdAt(position));
    replaceSelection(std::move(chosen));
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    bool handled = true;
    runCommand([&] { handled = handleKey(event); });
    event->setAccepted(handled);
}

bool DataGrid::handleKey(QKeyEvent* event)
{
    if (editor_ && isEnter(event)) {
        finishEditing();
        return true;
    }
    if (moveByKey(event))
        return true;
    if (editor_)
        return false;

    if (event->matches(QKeySequence::SelectAll) && options_.multiSelect) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy) && cursorIndex().isValid()) {
        QApplication::clipboard()->setText(columns()[column_].textOf(rows().current()));
    } else if (event->key() == Qt::Key_Delete && !rows().isEmpty()) {
        emit deleteRequested();
    } else if (event->key() == Qt::Key_Insert) {
        appendRow();
    } else if (event->key() == Qt::Key_Escape && options_.editable && rows().isEditing()) {
        rows().cancel();
    } else if (event->key() == Qt::Key_Escape && selectedCount() > 0) {
        clearSelection();
    } else if (event->key() == Qt::Key_Space && isCheckCell()) {
        toggleCheck();
    } else if (event->key() == Qt::Key_F2 || isEnter(event)) {
        return openEditor();
    } else if (isTyping(event) && openEditor()) {
        QApplication::sendEvent(editor_, event);
    } else {
        return false;
    }
    return true;
}

bool DataGrid::moveByKey(const QKeyEvent* event)
{
    const int key = event->key();
    const int page = std::max(viewport()->height() / verticalHeader()->defaultSectionSize() - 1, 1);
    const int lastColumn = model_->columnCount() - 1;
    const bool ofRows = options_.rowSelect || event->modifiers() & Qt::ControlModifier;
    int rowStep = 0;
    int columnStep = 0;
    switch (key) {
    case Qt::Key_Up: rowStep = -1; break;
    case Qt::Key_Down: rowStep = 1; break;
    case Qt::Key_PageUp: rowStep = -page; break;
    case Qt::Key_PageDown: rowStep = page; break;
    case Qt::Key_Left: columnStep = -1; break;
    case Qt::Key_Right: columnStep = 1; break;
    case Qt::Key_Home: (ofRows ? rowStep : columnStep) = -std::max(rows().count(), lastColumn); break;
    case Qt::Key_End: (ofRows ? rowStep : columnStep) = std::max(rows().count(), lastColumn); break;
    default: return false;
    }
    if (columnStep != 0 && editor_)
        return true;

    finishEditing();
    if (rowStep == 0) {
        focusColumn(column_ + columnStep);
        return true;
    }
    if (selected_.empty())
        anchor_ = rows().bookmark();
    int wanted = rows().position() + rowStep;
    if (const int held = rows().count(); wanted >= held) {
        rows().askForMore();
        if (rows().count() > held) // past the end of what was held: to the first row that came
            wanted = held;
    }
    if (key == Qt::Key_Down && wanted >= rows().count())
        appendRow();
    else if (!rows().isEmpty())
        rows().moveTo(std::clamp(wanted, 0, rows().count() - 1));

    if (options_.multiSelect && event->modifiers() & Qt::ShiftModifier && !rows().isEmpty())
        selectFromAnchor(false);
    else
        clearSelection();
    return true;
}

void DataGrid::appendRow()
{
    if (!options_.editable || !options_.canAppend || !rows().isOpen())
        return;
    const Record row = rows().current();
    const auto isEmptyCell = [&](const GridColumn& each) { return each.textOf(row).isEmpty(); };
    if (!rows().isUnsent(row.id()) || !std::ranges::all_of(columns(), isEmptyCell))
        rows().append();
}

void DataGrid::inputMethodEvent(QInputMethodEvent* event)
{
    runCommand([&] {
        if (!editor_ && !event->commitString().isEmpty() && openEditor())
            QApplication::sendEvent(editor_, event);
    });
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event); // the item view would take a current index
}

bool DataGrid::focusNextPrevChild(bool next)
{
    if (!editor_)
        return QTableView::focusNextPrevChild(next);
    runCommand([&] { focusColumn(column_ + (next ? 1 : -1)); });
    return true;
}

void DataGrid::focusColumn(int index)
{
    finishEditing();
    column_ = std::clamp(index, 0, std::max(model_->columnCount() - 1, 0));
    showCursor();
    scrollTo(cursorIndex());
    setFocus();
}

void DataGrid::setReadOnly(bool readOnly)
{
    options_.editable = !readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (readOnly)
        closeEditor();
}

void DataGrid::setCanEdit(std::function<bool(const Record&, const QString&)> canEdit)
{
    canEdit_ = std::move(canEdit);
}

bool DataGrid::canEditCell() const
{
    if (!options_.editable || rows().isEmpty() || !model_->fieldOf(column_))
        return false;
    const GridColumn& shown = columns()[column_];
    return !shown.readOnly && (!canEdit_ || canEdit_(rows().current(), shown.field));
}

bool DataGrid::isCheckCell() const
{
    const FieldDef* field = model_->fieldOf(column_);
    return field && field->type == FieldType::Boolean;
}

void DataGrid::toggleCheck()
{
    if (!canEditCell())
        return;
    const QString field = columns()[column_].field;
    rows().set(field, !rows().flag(field));
}

bool DataGrid::openEditor()
{
    if (rows().isEmpty())
        appendRow();
    if (editor_ || !canEditCell() || isCheckCell())
        return false;

    scrollTo(cursorIndex());
    QWidget* editor = editor_ = makeEditor(columns()[column_]);
    editor->setParent(viewport());
    editor->setAutoFillBackground(true);
    editor->setMinimumSize(1, 1);
    editor->setGeometry(visualRect(cursorIndex()));
    onEvent(editor, editor, [this, editor](QEvent* event) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            closeEditor();
            return true;
        }
        if (isExit(editor, event)) {
            runLater(editor, [this, editor] {
                if (editor == editor_ && window()->focusWidget() != editor && !asEditor(editor).holdsEdit())
                    closeEditor();
            });
        }
        return false;
    });
    editor->show();
    editor->setFocus();
    setFocusProxy(editor); // so a click elsewhere in the grid commits once, not also by taking the focus
    auto* combo = qobject_cast<QComboBox*>(editor);
    (combo ? combo->lineEdit() : static_cast<QLineEdit*>(editor))->selectAll();
    return true;
}

QWidget* DataGrid::makeEditor(const GridColumn& shown)
{
    const QString name = objectName() + "Editor";
    const Binding binding(rows(), shown.field);
    if (!shown.pickList.isEmpty() || shown.notInList) {
        auto* combo = new DataComboBox(name, binding);
        combo->setItems(shown.pickList);
        if (shown.notInList) {
            combo->notInList.connect(this, [this, field = shown.field, handler = shown.notInList](const QString& text) {
                handler(text);
                if (QStringList& list = column(field).pickList; !list.contains(text))
                    list.append(text);
            });
        }
        return combo;
    }

    const bool isDate = model_->fieldOf(column_)->type == FieldType::Date;
    DataEdit* edit = isDate ? new DataDateEdit(name, binding) : new DataEdit(name, binding);
    if (shown.masked)
        edit->setEchoMode(QLineEdit::Password);
    if (shown.editButton) {
        QAction* button = edit->addAction(themeIcon("view-more-horizontal-symbolic"), QLineEdit::TrailingPosition);
        button->setObjectName(objectName() + "EditButton");
        onClick(button, [this, command = shown.editButton] {
            finishEditing();
            runLater(this, command); // the editor and its button are gone before a dialog opens
        });
    }
    return edit;
}

void DataGrid::finishEditing()
{
    if (editor_)
        asEditor(editor_).commit();
    closeEditor();
}

void DataGrid::closeEditor()
{
    QWidget* editor = std::exchange(editor_, nullptr);
    if (!editor)
        return;
    asEditor(editor).revert();
    setFocusProxy(nullptr);
    if (window()->focusWidget() == editor)
        setFocus();
    editor->hide();
    editor->setObjectName({});
    editor->deleteLater();
}

} // namespace orvane
