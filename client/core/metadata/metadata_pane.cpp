#include "client/core/metadata/metadata_pane.h"

#include "client/core/data/data_module.h"
#include "platform/base/files.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

struct EntryGroup {
    qint64 first;
    qint64 last;
    QRgb background;
};

constexpr EntryGroup entryGroups[] = {
    {LLONG_MIN, 299, qRgb(240, 251, 255)}, // structure and description
    {301, 499, qRgb(204, 255, 204)},       // dimensions and shooting data
    {501, 599, qRgb(255, 255, 153)},       // versions and notes
    {601, 699, qRgb(221, 221, 255)},       // interoperability
    {701, LLONG_MAX, qRgb(153, 204, 255)}, // GPS, and entries added by hand
};

DataGrid* makeGrid()
{
    auto* grid = new DataGrid("DBGridExif", dm().ClientDSExif,
                              {{"ItemName", "项目名", 70}, {"ItemValue", "项目值", 257}}, {.editable = true});
    grid->setCellColors([](const Record& row, const QString&) {
        const QColor background = exifRowColor(row.integer("ShowOrd"));
        return background.isValid() ? CellColors{Qt::black, background, Qt::white} : CellColors();
    });
    QPalette colors = grid->palette();
    colors.setColor(QPalette::Highlight, Qt::darkBlue);
    colors.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(colors);
    return grid;
}

} // namespace

bool OpenExif()
{
    return openDetails(dm().ClientDSExif, "select * from PhotoExifInpt where DocID=? order by ShowOrd,PhotoExifID");
}

QColor exifRowColor(qint64 ShowOrd)
{
    for (const EntryGroup& group : entryGroups) {
        if (ShowOrd >= group.first && ShowOrd <= group.last)
            return group.background;
    }
    return {};
}

MetadataPane::MetadataPane()
    : DetailList(makeGrid(), "ToolBarExif", "ExifFldWidth", 30)
{
    const Command add = [this] { appendRow(OpenExif); };
    const Command remove(this, &MetadataPane::BtnExifDeleClick);
    const Command save(this, &MetadataPane::BtnExifSaveClick);
    addButton("BtnExifNew", {{}, "新增", add, "list-add", {}, "新增元数据"});
    addDeleteButton("BtnExifDele", {{}, "删除", remove, "edit-delete", {}, "删除元数据"});
    enableWhile(addButton("BtnExifSave", {{}, "另存", save, "document-save-as", {}, "元数据保存为文本文件"}),
                [this] { return !rows().isEmpty(); });
}

void MetadataPane::BtnExifDeleClick()
{
    if (prompts::confirm("确认删除当前元数据记录？"))
        rows().remove();
}

void MetadataPane::BtnExifSaveClick()
{
    rows().post();
    QStringList lines;
    for (const Record& entry : rows().records())
        lines << entry.text("ItemName") + '=' + entry.text("ItemValue");

    const Record record = dm().ClientDS1.current();
    const QString QueryNo = record.text("QueryNo").trimmed();
    const QString proposal = safeFileName(QueryNo.isEmpty() ? record.text("SerialNo") : QueryNo) + ".txt";
    const QString path =
        prompts::saveFile({.filter = "文本文件(Txt) (*.txt)", .path = proposal, .defaultSuffix = "txt"});
    if (!path.isEmpty())
        writeTextLines(path, lines);
}

} // namespace orvane::client
