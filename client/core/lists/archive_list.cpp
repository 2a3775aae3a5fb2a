#include "client/core/lists/archive_list.h"

#include "client/core/captions/column_chooser.h"
#include "client/core/common/data_routines.h"
#include "client/core/data/data_module.h"
#include "client/core/data/stored_files.h"
#include "client/core/lists/column_widths.h"
#include "client/core/main_window/main_commands.h"
#include "platform/base/ini_file.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/wrapping_tool_bar.h"

#include <QStackedLayout>

namespace orvane::client {
namespace {

QString nameKey(qsizetype column)
{
    return QString("FieldName%1").arg(column);
}

/// What a column weighs while the grid fits the widths itself.
int designWidth(const QString& field)
{
    static const QHash<QString, int> widths = {{"Title", 200},     {"Content", 200}, {"DocmName", 150},
                                               {"GroupName", 150}, {"YearNum", 60},  {"MediaShape", 80}};
    return widths.value(field, 100);
}

} // namespace

ArchiveList::ArchiveList(const ListKind& kind, ClientDataSet& rows, const MainCommands& commands, Sql condition)
    : kind_(kind)
    , commands_(commands)
    , grid_(new DataGrid(kind.grid, rows, {}, {.multiSelect = kind.type == QryType::Records, .rowSelect = true}))
    , views_(new QStackedLayout)
    , FWhere(std::move(condition))
{
    setObjectName(kind.panel);
    WrappingToolBar* toolBar = commands.makeToolBar(kind.type);
    setLayout(ui::column({toolBar, ui::grow(views_)}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
    views_->addWidget(grid_);
    grid_->setToolTip("点击列表头排序，鼠标右键显示菜单");
    ui::setPopupMenu(grid_, commands.makePopupMenu(kind.type));
    ShowFld();
    GetOrdField();

    commands.attach(kind.columnsItem, {this, &ArchiveList::BtnSetListItemClick});
    connect(commands.action(kind.toolBarItem), &QAction::toggled, toolBar, &QWidget::setVisible);
    connect(grid_, &DataGrid::rowDoubleClicked, this, [this] { commands_.run(kind_.editItem); });
    onSignal(grid_, &DataGrid::titleClicked, this, &ArchiveList::TitleBtnClick);

    commands.DisSomeBtn(kind.type);
    connect(&rows, &ClientDataSet::reset, this, &ArchiveList::followRows);
    connect(&rows, &ClientDataSet::rowsInserted, this, &ArchiveList::followRows);
    connect(&rows, &ClientDataSet::rowRemoved, this, &ArchiveList::followRows);
}

bool ArchiveList::DoSQL(const Sql& condition)
{
    return load(condition, order_, condition == FWhere ? resultOrder_ : std::nullopt);
}

bool ArchiveList::DoSQL(const Sql& condition, const ListOrder& order)
{
    return load(condition, order, std::nullopt);
}

bool ArchiveList::showRanked(const Sql& condition, const ListOrder& rank)
{
    return load(condition, order_, rank);
}

bool ArchiveList::load(const Sql& condition, const ListOrder& order, const std::optional<ListOrder>& resultOrder)
{
    saveBeforeLoading();
    FWhere = condition;
    order_ = order;
    resultOrder_ = resultOrder;
    const ListOrder& shown = this->order();
    const bool opened = open(Sql("select * from " + kind_.table + "Inpt") + where(FWhere)
                             + Sql(" order by " + shown.field + (shown.descending ? " DESC" : "")));
    if (opened) {
        grid_->setSortMarker(resultOrder_ ? QString() : shown.field,
                             shown.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    reloaded.raise();
    return opened;
}

void ArchiveList::saveBeforeLoading()
{
    dm().SaveAllData();
}

bool ArchiveList::open(const Sql& query)
{
    return OpenSQL(rows(), query);
}

void ArchiveList::locate(const QVariant& key)
{
    rows().locate(keyField(), key);
}

void ArchiveList::BtnRefreshClick()
{
    dm().SaveAllData();
    const QVariant key = rows().value(keyField());
    withOneScroll([&] {
        const auto untilLocated = reloaded.mute();
        if (DoSQL() && !key.isNull())
            locate(key);
    });
    reloaded.raise();
}

void ArchiveList::withOneScroll(const Command& work)
{
    {
        const auto held = rows().afterScroll.mute();
        runCommand(work);
    }
    if (rows().isOpen())
        rows().afterScroll.raise();
}

void ArchiveList::deleteRow(RowId row, const QStringList& storedFiles)
{
    const Sql key = equals("ID", rows().record(row).value(keyField()));
    try {
        dm().ClientDS5.execute({Sql("delete from " + kind_.table) + where(key)});
    } catch (const Error& failure) {
        throw Error("删除失败：" + messageOf(failure));
    }
    discardStoredFiles(storedFiles);
    rows().forget(row);
}

void ArchiveList::showInPlaceOfGrid(QWidget* view)
{
    if (view && views_->indexOf(view) < 0)
        views_->addWidget(view);
    views_->setCurrentWidget(view ? view : grid_);
}

void ArchiveList::TitleBtnClick(const QString& field)
{
    if (!rows().isOpen())
        return;
    dm().SaveAllData();
    DoSQL(FWhere, {field, field == order().field && !order().descending});
}

void ArchiveList::followRows()
{
    if (!rows().isOpen() || hasRows_ == !rows().isEmpty())
        return;
    hasRows_ = !hasRows_;
    if (hasRows_)
        commands_.EnbSomeBtn(kind_.type);
    else
        commands_.DisSomeBtn(kind_.type);
    emit hasRowsChanged(hasRows_);
}

void ArchiveList::GetOrdField()
{
    const IniFile settings;
    const QString field = settings.readString(kind_.section + "Ord", "OrdField");
    // The name becomes part of a statement, so only a known one is taken.
    const bool known = !GetDisName(kind_.captions, field).isEmpty();
    order_ = {known ? field : kind_.defaultOrder,
              settings.readString(kind_.section + "Ord", "Ord").trimmed().toUpper() == "DESC"};
}

void ArchiveList::saveLayout(IniFile& settings) const
{
    settings.write(kind_.section + "Ord", "OrdField", order_.field);
    settings.write(kind_.section + "Ord", "Ord", order_.descending ? " DESC " : "");
    SaveColWidthToIni(settings, kind_.section + "Width", *grid_);
}

void ArchiveList::ShowFld()
{
    const IniFile settings;
    QStringList fields(settings.keys(kind_.section).size());
    for (qsizetype index = 0; index < fields.size(); ++index)
        fields[index] = settings.readString(kind_.section, nameKey(index));
    const auto captionOf = [this](const QString& field) { return GetDisName(kind_.captions, field); };
    if (std::ranges::all_of(fields, &QString::isEmpty, captionOf))
        fields = kind_.defaultColumns;

    const QList<int> widths = storedColumnWidths(settings, kind_.section + "Width", 10);
    const bool widthsApply = widths.size() == fields.size();
    GridColumns columns;
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const QString& field = fields[index];
        if (!captionOf(field).isEmpty()) {
            columns.append({.field = field,
                            .caption = captionOf(field),
                            .width = widthsApply ? widths[index] : designWidth(field),
                            .format = field == "FromTime" || field == "ToTime" ? "h:nn:ss" : ""});
        }
    }
    grid_->setAutoFit(!widthsApply);
    grid_->setColumns(columns);
}

void ArchiveList::BtnSetListItemClick()
{
    QStringList shown;
    for (const GridColumn& column : grid_->columns())
        shown << column.caption;
    QStringList offered;
    for (const rPhotoItem& entry : kind_.captions) {
        if (entry.IsUsed || kind_.type != QryType::Records)
            offered << entry.DisName;
    }

    TFromQrySeleFields chooser(shown, offered);
    if (!chooser.showModal() || chooser.chosen() == shown)
        return;
    IniFile settings;
    settings.eraseSection(kind_.section);
    for (qsizetype index = 0; const QString& caption : chooser.chosen())
        settings.write(kind_.section, nameKey(index++), GetSurName(kind_.captions, caption));
    settings.save();
    ShowFld();
}

} // namespace orvane::client
