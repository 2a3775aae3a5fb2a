#include "client/core/thumbnails/record_thumbnails.h"

#include "client/core/common/data_routines.h"
#include "client/core/common/progress.h"
#include "client/core/common/text_helpers.h"
#include "client/core/lists/record_list.h"
#include "client/core/main_window/main_commands.h"
#include "client/core/thumbnails/thumbnail_fetch.h"
#include "platform/base/text.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

constexpr std::chrono::milliseconds pause{30}; ///< the longest that the windows wait for the next thumbnail
constexpr qsizetype perStep = 8;               ///< the thumbnails shown between two looks at the cancel

/// A record that is no photo record has no file to show.
ThumbnailFetch::Wanted thumbnailOf(const Record& record)
{
    return {record.text("DocType") == PhotoDocType ? record.text("PhotoFile") : QString(),
            {{}, int(record.integer("DocID")), record.text("QueryNo"), thumbnailTitle(record.text("Title"))}};
}

} // namespace

QString thumbnailTitle(const QString& title)
{
    constexpr int longest = 12;
    return byteLength(title) > longest ? CopyMbcs(title, longest) + thumbnailTitleMark : title;
}

RecordThumbnails::RecordThumbnails(RecordList& records, const MainCommands& commands)
    : ThumbnailView(
        {.border = Qt::darkGreen, .bottomTextBackground = QColor(166, 202, 240), .captions = true, .multiSelect = true},
        &records)
    , records_(records)
    , mode_(*commands.action("ItemThumbNail"))
{
    setObjectName("imgMView");
    setFont(QFont("宋体", 9));
    hide();

    const Command remove(this, &RecordThumbnails::ItemImgMViewDeleClick);
    QMenu* menu = ui::menu(this, "ImgMViewMenu", {{"ItemImgMViewDele", "删除[&D]", remove, "edit-delete"}});
    menu->actions().first()->setEnabled(commands.isOffered("ItemDelete"));
    ui::setPopupMenu(this, menu);

    commands.attach("ItemThumbNail", {this, &RecordThumbnails::ItemThumbNailClick});
    onSignal(this, &ThumbnailView::imageSelected, this, [this](int DocID) { records_.rows().locate("DocID", DocID); });
    records.recordDeleted.connect(this, [this](qint64 DocID) { removeTag(int(DocID)); });
    records.reloaded.connect(this, [this] { runCommand({this, &RecordThumbnails::ShowImgThumbnails}); });
}

void RecordThumbnails::ItemThumbNailClick()
{
    if (mode_.isChecked())
        ApplyDataSet(records_.rows());
    records_.showInPlaceOfGrid(mode_.isChecked() ? this : nullptr);
    ShowImgThumbnails();
}

void RecordThumbnails::ShowImgThumbnails()
{
    clear();
    const ClientDataSet& rows = records_.rows();
    if (!mode_.isChecked() || rows.isEmpty() || !records_.GetAllRec())
        return;

    std::vector<ThumbnailFetch::Wanted> wanted;
    for (const Record& record : rows.records())
        wanted.push_back(thumbnailOf(record));
    const qint64 current = rows.integer("DocID");
    const auto selecting = qScopeGuard([&] { selectTag(int(current)); });
    const BusyCursor busy(Qt::BusyCursor);
    TFormProgress progress("缩略图生成中...", rows.count());
    ThumbnailFetch fetch(std::move(wanted));
    for (qsizetype taken = 0; taken < rows.count();) {
        QList<Thumbnail> arrived = fetch.take(pause, perStep);
        for (Thumbnail& thumbnail : arrived) {
            if (!thumbnail.image.isNull())
                append(std::move(thumbnail));
        }
        taken += arrived.size();
        if (!progress.advance(arrived.size()))
            break;
    }
}

void RecordThumbnails::ItemImgMViewDeleClick()
{
    const QList<int> chosen = selectedTags();
    if (chosen.isEmpty() || !prompts::confirm(QString("确认删除选中的%1幅图像？").arg(chosen.size())))
        return;
    QList<RowId> rows;
    for (const int DocID : chosen) {
        if (const RowId row = records_.rows().find("DocID", DocID); row != noRow)
            rows << row;
        else
            removeTag(DocID);
    }
    records_.deleteRecords(rows);
}

} // namespace orvane::client
