#include "shared/grid/report_control.h"

#include "support/grids.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QScrollBar>
#include <QTest>

using testing::ElementsAre;

namespace {

class Grid : public testing::Test {
protected:
    Grid()
    {
        grid.resize(500, 300);
        present(grid);
    }

    void fillNumbered(int count, GridPosition position = GridPosition::Forget)
    {
        grid.ClearRecords(position);
        for (int i = 0; i < count; ++i)
            grid.AddListRecord().AddTextItem(QString::number(i));
        grid.Populate();
        settle();
    }

    int topRow() const { return grid.indexAt({1, 1}).row(); }

    CReportControl grid;
};

TEST_F(Grid, RefillKeepsFocusAndScrollPositionWithinTheNewRows)
{
    grid.AddColumn({.caption = "Имя", .width = 100});
    fillNumbered(100);
    EXPECT_EQ(grid.focusedRow(), -1);
    grid.focusRow(60);
    grid.verticalScrollBar()->setValue(55);

    fillNumbered(100, GridPosition::Keep);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(60));
    EXPECT_EQ(topRow(), 55);

    fillNumbered(5, GridPosition::Keep);
    EXPECT_EQ(grid.GetFocusedRecord()->GetItemText(0), "4");
    EXPECT_EQ(topRow(), 0);

    fillNumbered(0, GridPosition::Keep);
    EXPECT_EQ(grid.GetFocusedRecord(), nullptr);

    fillNumbered(100);
    grid.focusRow(60);
    fillNumbered(100);
    EXPECT_EQ(grid.focusedRow(), -1);
    EXPECT_EQ(topRow(), 0);
}

TEST_F(Grid, VirtualRowsAreBuiltOnlyWhenShownAndCanBeActivated)
{
    grid.AddNumberColumn();
    grid.AddColumn({.caption = "ФИО", .width = 200, .autoSize = true});
    int built = 0;
    grid.setVirtualRecords(20'000, [&](int row) {
        ++built;
        return std::make_unique<CCDLRecord>(QStringList{"Клиент " + QString::number(row)});
    });
    grid.focusRow(15'000);
    grid.grab();
    EXPECT_LT(built, 60);
    EXPECT_EQ(grid.GetFocusedRecord()->GetItemText(1), "Клиент 15000");

    clickCaption(grid, 1);
    QList<int> activated;
    QObject::connect(&grid, &CReportControl::rowActivated, [&](int row) { activated << row; });
    QTest::keyClick(&grid, Qt::Key_Return);
    doubleClickCell(grid, 14'999, 1);
    EXPECT_THAT(activated, ElementsAre(15'000, 14'999));
}

} // namespace
