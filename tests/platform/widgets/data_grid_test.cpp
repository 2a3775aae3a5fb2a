#include "platform/widgets/data_grid.h"
#include "tests/platform/widgets/photo_rows.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace testing;

namespace orvane::test {
namespace {

class Grid : public WidgetTest {
protected:
    DataGrid& showGrid(GridOptions options, ClientDataSet* shown = nullptr)
    {
        grid = new DataGrid("grid", shown ? *shown : rows,
                            {{.field = "ID", .caption = "序号", .width = 50, .readOnly = true},
                             {"Title", "题名", 150},
                             {.field = "Kind", .caption = "类型", .width = 50, .pickList = {"P", "V"}},
                             {.field = "Size", .caption = "大小", .width = 100, .format = "###,###,###,##0"},
                             {"Default", "默认", 50}},
                            options);
        showControls({grid, ui::lineEdit("other")});
        return *grid;
    }

    QList<qint64> selectedIds() const
    {
        QList<qint64> ids;
        for (const RowId row : grid->selectedRows())
            ids.append(rows.record(row).integer("ID"));
        return ids;
    }

    QColor backgroundOf(int row, int column) const
    {
        return grid->viewport()->grab().toImage().pixelColor(
            grid->visualRect(grid->model()->index(row, column)).topLeft());
    }

    DataGrid* grid = nullptr;
};

TEST_F(Grid, TheCursorIsTheDatasetsAndStaysWhenThatRefusesToMove)
{
    showGrid({.multiSelect = true});
    grid->setCellColors([](const Record& row, const QString&) {
        return row.flag("Default") ? CellColors{.background = Qt::yellow} : CellColors{};
    });
    clickCell(form, "grid", 2, "Title");
    EXPECT_EQ(rows.integer("ID"), 3);

    rows.beforeScroll.connect(&form, [] { throw Error("保存失败"); });
    clickCell(form, "grid", 4, "Title");
    press(*grid, Qt::Key_Up);

    EXPECT_THAT(user.shown(), ElementsAre("保存失败", "保存失败"));
    EXPECT_THAT(selectedIds(), ElementsAre(3));
    EXPECT_EQ(backgroundOf(2, 1), QColor(0, 0, 128));
    EXPECT_EQ(backgroundOf(4, 1), Qt::white);
    EXPECT_EQ(backgroundOf(0, 1), Qt::yellow);
}

TEST_F(Grid, SelectedRowsFollowTheirRecordsNotTheirPlaces)
{
    showGrid({.multiSelect = true});
    EXPECT_THAT(grid->selectedOrCurrentRows(), ElementsAre(rows.bookmark()));
    clickCell(form, "grid", 4, "Title");
    clickCell(form, "grid", 1, "Title", Qt::ShiftModifier);
    clickCell(form, "grid", 2, "Title", Qt::ControlModifier);
    EXPECT_THAT(selectedIds(), ElementsAre(2, 4, 5));

    rows.remove(rows.find("ID", 2));
    rows.first();
    EXPECT_THAT(selectedIds(), ElementsAre(4, 5));
    grid->invertSelection();
    EXPECT_THAT(selectedIds(), ElementsAre(1, 3));

    press(*grid, Qt::Key_Down);
    EXPECT_THAT(selectedIds(), IsEmpty());
    press(*grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_THAT(selectedIds(), ElementsAre(3, 4));

    rows.open(photoRows(5));
    EXPECT_EQ(grid->selectedCount(), 0);
}

TEST_F(Grid, EditsReachTheRowTheyWereTypedIn)
{
    showGrid({.editable = true});
    QStringList added;
    grid->column("Kind").notInList = [&](const QString& text) { added.append(text); };

    clickCell(form, "grid", 0, "Title");
    press(*grid, Qt::Key_X);
    press(*grid, Qt::Key_Y);
    press(*grid, Qt::Key_Down);
    type(*grid, "长城");
    press(*grid, Qt::Key_Tab);
    type(*grid, "新类型");
    clickCell(form, "grid", 2, "Default");
    clickCell(form, "grid", 3, "Title");
    type(*grid, "不要");
    press(*grid, Qt::Key_Escape);
    clickCell(form, "grid", 4, "Title");
    type(*grid, "未离开");
    rows.first();

    EXPECT_THAT(columnTexts(form, "grid", "Title"), ElementsAre("xy", "长城", "照片3", "照片4", "未离开"));
    EXPECT_THAT(added, ElementsAre("新类型"));
    EXPECT_THAT(grid->column("Kind").pickList, ElementsAre("P", "V", "新类型"));
    EXPECT_TRUE(rows.record(rows.rowIdAt(2)).flag("Default"));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(Grid, RefusesWhatMayNotBeEdited)
{
    showGrid({.editable = true});
    grid->setCanEdit([](const Record& row, const QString&) { return row.integer("ID") != 2; });

    clickCell(form, "grid", 0, "ID");
    EXPECT_THROW(type(*grid, "9"), Error);
    clickCell(form, "grid", 1, "Default");
    clickCell(form, "grid", 2, "Size");
    type(*grid, "很大");
    clickCell(form, "grid", 3, "Size");
    EXPECT_THAT(user.shown(), SizeIs(1));
    EXPECT_EQ(rows.position(), 2);
    press(*grid, Qt::Key_Escape);
    press(*grid, Qt::Key_Tab);
    EXPECT_TRUE(find(form, "other").hasFocus());
    grid->setReadOnly(true);
    clickCell(form, "grid", 3, "Default");

    EXPECT_FALSE(rows.hasChanges());
}

TEST_F(Grid, AppendsOneRowAtTheEndAndLeavesDeletingToItsOwner)
{
    showGrid({.editable = true, .canAppend = true});
    rows.newRecord.connect(&form, [&] { rows.set("Note", "默认值"); });
    int requests = 0;
    onSignal(grid, &DataGrid::deleteRequested, &form, [&] { ++requests; });

    rows.last();
    grid->focusColumn(1);
    press(*grid, Qt::Key_Down);
    press(*grid, Qt::Key_Down);
    type(*grid, "新的");
    press(*grid, Qt::Key_Delete);
    press(*grid, Qt::Key_Return);
    press(*grid, Qt::Key_Delete);

    EXPECT_EQ(rows.count(), 6);
    EXPECT_EQ(rows.text("Title"), "新的");
    EXPECT_EQ(requests, 1);
}

TEST_F(Grid, OnlyTheOwnerMovesTheSortMarker)
{
    showGrid({});
    grid->setSortMarker("id", Qt::DescendingOrder);
    clickTitle(form, "grid", "Size");
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 0);

    onSignal(grid, &DataGrid::titleClicked, grid, [&](const QString& field) {
        grid->toggleSortMarker(field);
        rows.open(photoRows(2));
    });
    clickTitle(form, "grid", "Size");
    EXPECT_EQ(grid->sortOrder(), Qt::AscendingOrder);
    clickTitle(form, "grid", "Size");

    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 3);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_THAT(columnTexts(form, "grid", "Size"), ElementsAre("1,234,567", "2,469,134"));
}

TEST_F(Grid, WidthsSurviveAReloadAndKeepTheirProportions)
{
    showGrid({});
    grid->setColumnWidth(0, 150);
    rows.open(photoRows(1));
    EXPECT_EQ(grid->columnWidth(0), 150);
    EXPECT_EQ(grid->columns()[0].width, 150);

    grid->setAutoFit(true);
    for (const int width : {120, 1000}) {
        form.resize(width, 300);
        settle();
    }
    EXPECT_EQ(grid->horizontalHeader()->length(), grid->viewport()->width());
    EXPECT_NEAR(grid->columnWidth(0), grid->viewport()->width() * 0.3, 1);
}

TEST_F(Grid, AsksForMoreRowsOnlyAtTheEndAndOnceWhenThatFails)
{
    struct Endless : IAppServer {
        RowPacket getRecords(const QString&, const Sql&, int count, QVariant&) override
        {
            if (down)
                throw Error("连接中断");
            return photoRows(count, std::exchange(next, next + count));
        }
        DeltaResult applyUpdates(const QString&, const Delta&) override { return {}; }
        void execute(const QString&, const QList<Sql>&) override {}

        int next = 1;
        bool down = false;
    } server;
    ClientDataSet paged("paged", &server);
    paged.setPacketRecords(10);
    paged.moreWanted.connect(&form, [&] { paged.getNextPacket(); });
    showGrid({}, &paged);
    const auto scrollToEnd = [&] {
        grid->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
        settle();
    };

    paged.open(Sql("select"));
    EXPECT_TRUE(waitFor([&] { return paged.count() == 20; }));
    scrollToEnd();
    settle();
    EXPECT_EQ(paged.count(), 30);
    EXPECT_EQ(paged.position(), 0);

    server.down = true;
    scrollToEnd();
    settle();
    EXPECT_THAT(user.takeShown(), ElementsAre("连接中断"));
    press(*grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_THAT(user.takeShown(), ElementsAre("连接中断"));
}

} // namespace
} // namespace orvane::test
