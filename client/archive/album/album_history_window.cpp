#include "client/archive/album/album_history_window.h"

#include "client/archive/album/photo_book_folder.h"
#include "client/core/common/data_routines.h"
#include "platform/widgets/input_method.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

ViewQuery historyQuery()
{
    return {.view = "DocPhotoBookQry",
            .columns = {{"Title", "题名", 300},
                        {"GroupNo", "图组号", 100},
                        {"GroupName", "图组名", 220},
                        {.field = "GenDate", .caption = "导出日期", .width = 150, .format = "yyyy.mm.dd hh:nn:ss"}},
            .orderField = "GenDate",
            .order = Qt::DescendingOrder,
            .multiSelect = true,
            .warnsOfCondition = true};
}

} // namespace

TFormPhotoBookQry::TFormPhotoBookQry()
    : QueryWindow("FormPhotoBookQry", "电子相册生成查询", historyQuery())
    , edTitle(ui::chinese(ui::lineEdit("edTitle")))
    , edGroupName(ui::chinese(ui::lineEdit("edGroupName")))
    , edGroupNo(ui::lineEdit("edGroupNo"))
{
    const Command exportAgain(this, &TFormPhotoBookQry::PhotoBookBtnClick);
    const Command remove(this, &TFormPhotoBookQry::DeleBtnClick);
    QPushButton* PhotoBookBtn = ui::button("PhotoBookBtn", "&相册[&P]", exportAgain, "folder-pictures");
    PhotoBookBtn->setShortcut(QKeySequence("Alt+P")); // the caption's first mark names no key
    arrange(ui::form({{"导出日期 从：", dates_.from},
                      {"到：", dates_.to},
                      {},
                      {"题名：", edTitle},
                      {"图组名：", edGroupName},
                      {"图组号：", edGroupNo}},
                     3),
            {countLabels()},
            {findButton(), needingRows(ui::button("DeleBtn", "删除[&D]", remove, "edit-delete")),
             needingRows(PhotoBookBtn)});

    const QMenu* menu = ui::popupMenu(
        DBGrid1, "PopupMenu1",
        {{"ItemPhotoBook", "所选记录导出电子相册[&A]", exportAgain}, {"ItemDelete", "删除所选的导出记录[&B]", remove}});
    for (QAction* item : menu->actions())
        needingRows(item);
}

Sql TFormPhotoBookQry::condition() const
{
    return allOf({dates_.condition("GenDate"), contains("Title", edTitle->text().trimmed()),
                  contains("GroupName", edGroupName->text().trimmed()),
                  contains("GroupNo", edGroupNo->text().trimmed())});
}

void TFormPhotoBookQry::PhotoBookBtnClick()
{
    exportAlbum(*DBGrid1, PhotoBookFolder::Rows::History, FOutPath);
}

void TFormPhotoBookQry::DeleBtnClick()
{
    ClientDataSet& history = DBGrid1->rows();
    const bool several = DBGrid1->selectedCount() > 1;
    const QList<RowId> rows = several ? DBGrid1->selectedRows() : QList<RowId>{history.bookmark()};
    if (!prompts::confirm(several ? QString("确认删除所选的%1项导出记录？").arg(rows.size())
                                  : QString("确认删除题名为“%1”的导出记录？").arg(history.text("Title"))))
        return;

    QList<Sql> deletions;
    for (const RowId row : rows)
        deletions << Sql("delete from DocPhotoBook where ID=?", history.record(row).integer("DocPhotoBookID"));
    if (!ExecSQLCmd(deletions))
        return;
    DBGrid1->clearSelection();
    for (const RowId row : rows)
        history.forget(row);
}

} // namespace orvane::client
