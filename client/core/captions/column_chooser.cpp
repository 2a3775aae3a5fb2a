#include "client/core/captions/column_chooser.h"

#include "platform/widgets/prompts.h"

#include <QListWidget>

namespace orvane::client {
namespace {

QListWidget* captionList(const QString& name, const QString& hint)
{
    auto* list = ui::hinted(ui::make<QListWidget>(name), hint);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

/// -1 when nothing is selected.
int FirstSelected(const QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            return row;
    }
    return -1;
}

void SelectAfterMove(QListWidget* list, int row)
{
    list->setFocus();
    if (list->count() > 0)
        list->setCurrentRow(std::clamp(row, 0, list->count() - 1), QItemSelectionModel::ClearAndSelect);
}

} // namespace

TFromQrySeleFields::TFromQrySeleFields(const QStringList& shown, const QStringList& offered)
    : Form("FromQrySeleFields", "设置显示的列表项", {420, 400})
    , SrcList(captionList("SrcList", "双击选中"))
    , DstList(captionList("DstList", "双击取消选中"))
{
    DstList->addItems(shown);
    SrcList->setSortingEnabled(true);
    for (const QString& caption : offered) {
        if (!shown.contains(caption))
            SrcList->addItem(caption);
    }

    auto* moves = ui::column({
        ui::stretch(),
        moveButton("IncludeBtn", ">", "选中", SrcList, &TFromQrySeleFields::MoveSelected),
        moveButton("IncAllBtn", ">>", "全部选中", SrcList, &TFromQrySeleFields::moveAll),
        moveButton("ExcludeBtn", "<", "取消选择", DstList, &TFromQrySeleFields::MoveSelected),
        moveButton("ExcAllBtn", "<<", "全部取消选择", DstList, &TFromQrySeleFields::moveAll),
        ui::stretch(),
    });
    auto* shifts = ui::row({ui::stretch(), ui::toolButton("UpBtn", "go-up", "上移", [this] { shift(-1); }),
                            ui::toolButton("DownBtn", "go-down", "下移", [this] { shift(1); }), ui::stretch()});
    setLayout(ui::column({
        ui::row({ui::column({"可选显示字段：", SrcList}), moves, ui::column({"已选显示列表字段：", DstList, shifts})}),
        ui::buttonRow({okButton("OKBtn", {this, &TFromQrySeleFields::OKBtnClick}), cancelButton("CancelBtn")}),
    }));

    for (QListWidget* list : {SrcList, DstList})
        connect(list, &QListWidget::doubleClicked, this, [this, list] { MoveSelected(list); });
}

QStringList TFromQrySeleFields::chosen() const
{
    QStringList captions;
    for (int row = 0; row < DstList->count(); ++row)
        captions << DstList->item(row)->text();
    return captions;
}

QPushButton* TFromQrySeleFields::moveButton(const QString& name, const QString& caption, const QString& hint,
                                            QListWidget* from, void (TFromQrySeleFields::*move)(QListWidget*))
{
    QPushButton* button = ui::hinted(ui::button(name, caption, [=, this] { (this->*move)(from); }), hint);
    button->setFixedWidth(40);
    const auto UpdateMoveButtons = [=] { button->setEnabled(from->count() > 0); };
    UpdateMoveButtons();
    connect(from->model(), &QAbstractItemModel::rowsInserted, button, UpdateMoveButtons);
    connect(from->model(), &QAbstractItemModel::rowsRemoved, button, UpdateMoveButtons);
    return button;
}

void TFromQrySeleFields::MoveSelected(QListWidget* from)
{
    const int first = FirstSelected(from);
    const QList<QListWidgetItem*> selected = from->selectedItems();
    for (int row = from->count() - 1; row >= 0; --row) {
        if (selected.contains(from->item(row)))
            otherThan(from)->addItem(from->takeItem(row));
    }
    SelectAfterMove(from, first);
}

void TFromQrySeleFields::moveAll(QListWidget* from)
{
    while (from->count() > 0)
        otherThan(from)->addItem(from->takeItem(0));
    from->setFocus();
}

void TFromQrySeleFields::shift(int places)
{
    const int row = FirstSelected(DstList);
    if (row < 0 || row + places < 0 || row + places >= DstList->count())
        return;
    DstList->insertItem(row + places, DstList->takeItem(row));
    SelectAfterMove(DstList, row + places);
}

void TFromQrySeleFields::OKBtnClick()
{
    if (DstList->count() == 0)
        prompts::warning("所选的显示列表项不能为空!");
    else
        accept();
}

} // namespace orvane::client
