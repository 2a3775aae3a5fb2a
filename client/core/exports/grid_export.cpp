#include "client/core/exports/grid_export.h"

#include "client/core/common/progress.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/office/documents.h"
#include "platform/widgets/busy_cursor.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/prompts.h"

namespace orvane::client {
namespace {

struct DocumentKind {
    const char* name;
    const char* pattern;
    const char* defaultSuffix;
    QByteArray (*write)(const office::Table&);
};

constexpr DocumentKind word{"Word", "*.doc", "Doc", office::wordDocument};
constexpr DocumentKind excel{"Excel", "*.xls", "xls", office::excelWorkbook};
constexpr DocumentKind xml{"XML", "*.xml", "xml",
                           [](const office::Table& table) { return office::xmlDocument(table, "记录"); }};

/// Where a column finds its text in a row.
struct CellSource {
    int field; ///< -1 when the rows lack it
    bool timeOnly;

    QString textIn(const Record& row) const
    {
        const QVariant value = row.values().value(field);
        return timeOnly ? value.toDateTime().toString("h:mm:ss") : displayText(value);
    }
};

/// How the operator finds a row again: by its query number, its serial number, or else its place in the output.
QString recordName(const Record& record, qsizetype place)
{
    for (const auto& [field, caption] : {std::pair{"QueryNo", "检索号"}, std::pair{"SerialNo", "流水号"}}) {
        if (record.hasField(field) && !record.text(field).isEmpty())
            return QString("%1为“%2”的记录").arg(caption, record.text(field));
    }
    return QString("输出的第%1条记录").arg(place + 1);
}

/// Nothing when the operator cancels.
std::optional<QByteArray> build(const DocumentKind& kind, DataGrid& grid, int recordCount, bool selectedOnly,
                                office::Table table)
{
    const ClientDataSet& rows = grid.rows();
    QList<CellSource> sources;
    for (const GridColumn& column : grid.columns()) {
        const int field = findField(rows.fields(), column.field);
        const FieldType type = rows.fields().value(field).type;
        const bool isTime = sameName(column.field, u"FromTime") || sameName(column.field, u"ToTime");
        sources << CellSource{field, isTime && type == FieldType::DateTime};
        table.columns << office::Column{column.caption, column.width, type == FieldType::Text};
    }

    const QList<Record> records = selectedOnly ? selectForOutput(grid) : rows.records();
    const RowId lastRow =
        recordCount > 0 && !rows.isEmpty() ? rows.rowIdAt(std::min(recordCount, rows.count()) - 1) : noRow;
    const BusyCursor busy(Qt::BusyCursor);
    TFormProgress progress(QString("%1文档生成中...").arg(kind.name), records.size());
    for (const Record& record : records) {
        if (record.id() > lastRow)
            break;
        QStringList& cells = table.rows.emplace_back();
        for (const CellSource& source : sources)
            cells << source.textIn(record);
        if (!progress.advance())
            return {};
    }
    if (selectedOnly)
        table.foot = countFoot(table.rows.size());
    try {
        return kind.write(table);
    } catch (const office::TextTooLong& failure) {
        if (failure.row < 0 || failure.row >= records.size())
            throw;
        throw Error(recordName(records[failure.row], failure.row) + "：" + messageOf(failure));
    }
}

void save(const DocumentKind& kind, const std::optional<QByteArray>& document)
{
    if (!document)
        return;
    const QString path = prompts::saveFile({.title = QString("输入%1文件名").arg(kind.name),
                                            .filter = QString("%1文档 (%2);;所有文件 (*)").arg(kind.name, kind.pattern),
                                            .defaultSuffix = kind.defaultSuffix});
    if (path.isEmpty())
        return;
    replaceFile(path, *document);
    prompts::information("文档保存成功！");
}

} // namespace

void GeneratWord(DataGrid& Grid, int RecordCount, bool SelectedOnly, const QString& FootText, const QString& Title)
{
    save(word, build(word, Grid, RecordCount, SelectedOnly, {.title = Title, .foot = FootText}));
}

void GeneratExecel(DataGrid& Grid, int RecordCount, bool SelectedOnly, const QString& FootText, const QString& Title)
{
    save(excel, build(excel, Grid, RecordCount, SelectedOnly, {.title = Title, .foot = FootText}));
}

void GeneratXML(DataGrid& Grid, int RecordCount, bool SelectedOnly, const QString& Title)
{
    save(xml, build(xml, Grid, RecordCount, SelectedOnly, {.title = Title}));
}

QString countFoot(qsizetype rows)
{
    return "记录数：" + QString::number(rows);
}

QList<Record> selectForOutput(DataGrid& grid)
{
    const ClientDataSet& rows = grid.rows();
    if (grid.selectedCount() <= 1 && !rows.isEmpty())
        grid.setSelected(rows.bookmark());
    QList<Record> records;
    for (const RowId row : grid.selectedRows())
        records << rows.record(row);
    return records;
}

} // namespace orvane::client
