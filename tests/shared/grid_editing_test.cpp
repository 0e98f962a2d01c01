/*
 * Edits the cells of a report grid by keyboard and mouse, and checks that the edits reach the
 * row's data, mark its state and are announced. The fixture fills the grid from prices: the
 * number, date and choice items of a record hold pointers into a Price, so an edit writes straight
 * to it and the tests read it back there. What valueChanged sends and the clicks on the default
 * button go into one list, heard, which also shows their order.
 */
#include "shared/calendar_popup.h"
#include "shared/grid/report_control.h"
#include "shared/skin.h"
#include "support/grids.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QScrollBar>
#include <QTest>

using testing::ElementsAre;

namespace {

constexpr qint64 kLargeId = (qint64(1) << 40) + 7;

struct Price : EditedRow {
    // The cell shows this as 10,13, so a value written back from an untouched editor would show as
    // a changed cost.
    double cost = 10.126;
    QDate date{2010, 3, 1};
    qint64 source = 1;
};

// The values are the column indexes in the grid, so they follow the order of the AddColumn calls.
enum Column { Status, Name, Unit, Cost, Date, Source };

/// A price list in a dialog with a default button.
class GridEditing : public testing::Test {
protected:
    GridEditing()
    {
        save.setObjectName("save");
        save.setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(&grid);
        layout->addWidget(&save);
        grid.AddStatusColumn();
        grid.AddColumn(
            {.caption = "Название", .width = 100, .autoSize = true, .editable = true, .maxLength = 8});
        grid.AddColumn({.caption = "Ед.", .width = 30});
        grid.AddColumn({.caption = "Цена", .width = 70, .alignment = Qt::AlignRight, .editable = true});
        grid.AddColumn({.caption = "Дата", .width = 80, .editable = true});
        grid.AddColumn({.caption = "Источник",
                        .width = 80,
                        .editable = true,
                        .choices = {{"Завод", 1}, {"А & Б", kLargeId}}});
        grid.SetEditable(true);
        QObject::connect(&save, &QPushButton::clicked, [this] { heard << "save"; });
        QObject::connect(&grid, &CReportControl::valueChanged,
                         [this](const GridCell&, const QString& text) { heard << text; });
        dialog.resize(600, 300);
        present(dialog);
        fill();
        grid.setFocus();
    }

    void fill()
    {
        grid.ClearRecords(GridPosition::Keep);
        for (Price& price : prices)
            describe(grid.AddListRecord(), price);
        grid.Populate();
    }

    static void describe(CListRecord& record, Price& price)
    {
        // The price must outlive the record and stay at its address, so prices is not resized once
        // the grid is filled. The items go in the order of the columns.
        record.setSource(&price);
        record.AddStatusItem(&price.RowState);
        record.AddTextItem("Грунт");
        record.AddTextItem("кг");
        record.AddNumberItem(&price.cost);
        record.AddDateItem(&price.date);
        record.AddComboItem(&price.source);
    }

    /// Keys go where the focus is, as real ones do.
    static void keys(const QString& text)
    {
        // The focus is looked up for each character, since the first one can open an editor that
        // takes it.
        for (const QChar character : text)
            typeKeys(*QApplication::focusWidget(), character);
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    bool isEditing() const { return qobject_cast<QLineEdit*>(dialog.focusWidget()); }

    // A member, and declared first, so that the skin is set before the widgets below are built.
    const bool skinned = (applySkin(), true);
    std::vector<Price> prices{50};
    QStringList heard;
    QDialog dialog;
    CReportControl grid;
    QPushButton save{"Сохранить"};
};

TEST_F(GridEditing, FiguresAreTypedStraightInAndEnterAndEscStayInTheCell)
{
    grid.focusCell(0, Cost);
    keys("1x2.505"); // the letter and the third decimal are refused: the cell keeps two
    screenshot(dialog, "grid-editor");
    keys("\n");
    EXPECT_DOUBLE_EQ(prices[0].cost, 12.5);
    EXPECT_EQ(grid.recordAt(0)->item(Status)->icon(), GridIcon::Changed);

    keys("7");
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(prices[0].cost, 12.5);

    keys("8");
    press(Qt::Key_Down);
    // The first Enter stores the 9; with no editor open the second goes on to the default button.
    // Likewise the Escape further down has no edit to drop and closes the dialog.
    keys("9\n\n");
    EXPECT_THAT(heard, ElementsAre("12,50", "8", "9", "save"));
    EXPECT_EQ(prices[1].cost, 9);
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GridEditing, TabGoesThroughTheEditableCellsAndThenLeaves)
{
    grid.recordAt(48)->item(Date)->setEditable(false);
    grid.recordAt(49)->makeSumRow();
    grid.focusCell(48, Name);
    // The ninth letter is over the column's maxLength of 8. Tab then passes over the read-only
    // unit, and from the cost over the date switched off above; past the source it leaves the
    // grid.
    keys("Шпатлевка");
    press(Qt::Key_Tab);
    keys("5");
    press(Qt::Key_Tab);
    EXPECT_EQ(grid.focusedColumn(), Source);
    EXPECT_EQ(gridRows(grid)[48], "|Шпатлевк|кг|5,00|01.03.2010|Завод");
    press(Qt::Key_Backtab);
    EXPECT_EQ(grid.focusedColumn(), Cost);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_TRUE(save.hasFocus());
}

TEST_F(GridEditing, TabLeavesTheGridFromTheLastEditableCellOfItsRow)
{
    grid.focusCell(3, Date);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid.focusedColumn(), Source);
    press(Qt::Key_Tab);
    EXPECT_TRUE(save.hasFocus()) << "not the first cell of the next row";
    EXPECT_EQ(grid.focusedRow(), 3);
    grid.setFocus(Qt::BacktabFocusReason);
    grid.focusCell(3, Name);
    press(Qt::Key_Backtab);
    EXPECT_FALSE(grid.hasFocus()) << "not the last cell of the row above";
}

TEST_F(GridEditing, LeavingACellAsItWasChangesNothing)
{
    // Each editor is opened twice, and left once by Enter and once by a click elsewhere. The cost
    // stays 10.126 although the cell shows two decimals.
    for (const int column : {Name, Cost, Date}) {
        doubleClickCell(grid, 0, column);
        ASSERT_TRUE(isEditing());
        keys("\n");
        clickCell(grid, 0, column);
        ASSERT_TRUE(isEditing());
        clickCell(grid, 1, Unit);
    }
    chooseInCell(grid, 0, Source, "Завод");
    EXPECT_THAT(heard, ElementsAre());
    EXPECT_EQ(prices[0].cost, 10.126);
    EXPECT_EQ(prices[0].RowState, RowState::Unchanged);
}

TEST_F(GridEditing, AnEditIsNeverLeftBehind)
{
    const std::function<void()> waysOut[] = {
        [&] { clickCell(grid, 7, Name); },
        [&] { click(dialog, "save"); },
        [&] { CReportControl::commitEditors(dialog); },
        [&] { grid.focusRow(9); },
        [&] { clickCaption(grid, Name); },
        [&] { grid.hide(), grid.show(); },
        [&] { dialog.close(); },
    };
    // A new figure each time, so that a value from the round before can't pass for this one.
    // Closing the dialog comes last, since the other ways need it open. In heard the 2 stands
    // before save: the edit is stored before the button acts.
    int figure = 0;
    for (const auto& leave : waysOut) {
        grid.setFocus();
        grid.focusCell(0, Cost);
        keys(QString::number(++figure));
        leave();
        EXPECT_EQ(prices[0].cost, figure);
    }
    EXPECT_THAT(heard, ElementsAre("1", "2", "save", "3", "4", "5", "6", "7"));
}

TEST_F(GridEditing, EditingKeepsARowNewOrDeleted)
{
    prices[1].RowState = RowState::New;
    fill();
    prices[2].RowState = RowState::Deleted;
    // The unchanged row turns to Changed; the new and the deleted one keep their state even though
    // their cost is edited.
    for (const int row : {0, 1, 2})
        editCell(grid, row, Cost, "3");
    EXPECT_THAT(valuesOf(std::span(prices).first(3), &Price::RowState),
                ElementsAre(RowState::Changed, RowState::New, RowState::Deleted));
}

TEST_F(GridEditing, TheSlotMayRefillRealAndVirtualRows)
{
    const auto fillVirtually = [this] {
        grid.setVirtualRecords(static_cast<int>(prices.size()), [this](int row) {
            auto record = std::make_unique<CListRecord>();
            describe(*record, prices[row]);
            return record;
        });
    };
    for (const std::function<void()>& refill : {std::function<void()>([this] { fill(); }), {fillVirtually}}) {
        // Its destruction at the end of a round breaks the connection, so the handler of the first
        // round, which refers to that round's refill, isn't called in the second.
        const QObject connection;
        QObject::connect(&grid, &CReportControl::valueChanged, &connection, [&](const GridCell& cell) {
            // The refill replaces the records while the grid is still announcing the edit, and
            // settle runs pending events on top. The record in cell must still lead to the price
            // afterwards, and the Down key must still reach row 31.
            refill();
            settle(); // as a message box would
            cell.record->source<Price>()->date = QDate(2011, 1, static_cast<int>(cell.number()));
        });
        refill();
        grid.focusCell(30, Cost);
        grid.verticalScrollBar()->setValue(27);
        // Assigned in place: the addresses held by the records stay good, and the figures of the
        // first round are cleared.
        prices[30] = prices[31] = {};
        grid.redraw();
        keys("5");
        press(Qt::Key_Down);
        keys("6\n");
        EXPECT_EQ(prices[30].date, QDate(2011, 1, 5));
        EXPECT_EQ(prices[31].cost, 6);
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(31, Cost));
        EXPECT_EQ(grid.verticalScrollBar()->value(), 27);
        EXPECT_TRUE(grid.hasFocus());
    }
    EXPECT_EQ(grid.recordAt(31)->GetDate(Date), QDate(2011, 1, 6));
}

TEST_F(GridEditing, DatesAndChoicesAreTypedOrPicked)
{
    editCell(grid, 0, Date, "5.3.11");
    // A date that doesn't exist is stored as no date, while valueChanged passes on the text as
    // typed.
    editCell(grid, 1, Date, "31.02.2010");
    clickCell(grid, 2, Date, -8);
    auto* calendar = grid.findChild<CalendarPopup*>();
    ASSERT_NE(calendar, nullptr);
    QWidget* days = calendar->findChild<QAbstractItemView*>();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_THAT(valuesOf(std::span(prices).first(3), &Price::date),
                ElementsAre(QDate(2011, 3, 5), QDate(), QDate(2010, 3, 2)));

    chooseInCell(grid, 3, Source, "А & Б");
    EXPECT_EQ(prices[3].source, kLargeId);
    EXPECT_EQ(prices[3].RowState, RowState::Changed);
    EXPECT_THAT(heard, ElementsAre("5.3.11", "31.02.2010", "02.03.2010", "А & Б"));
}

TEST_F(GridEditing, ACoefficientIsTheDaysRateOrATypedFigure)
{
    const int rate = grid.AddColumn({.width = 150, .editable = true, .choices = {{"Курс", 0}, {"Свой", 1}}});
    const auto& item = grid.recordAt(0)->add<CItemComboCoef>(CItemComboCoef::kRateOfTheDay, 2);
    EXPECT_EQ(item.caption(), "Курс на дату калькуляции");
    chooseInCell(grid, 0, rate, "Свой");
    EXPECT_EQ(item.caption(), "0,00");
    editCell(grid, 0, rate, "31.5");
    // Choosing the own figure again keeps the 31.5 typed, where the first choice began at zero.
    // Back on the rate of the day GetValue gives -1.
    chooseInCell(grid, 0, rate, "Свой");
    EXPECT_EQ(item.GetValue(), 31.5);
    chooseInCell(grid, 0, rate, "Курс");
    EXPECT_EQ(item.GetValue(), -1);
}

TEST_F(GridEditing, TheOwnerRefusesEditsAndHearsOfButtons)
{
    grid.recordAt(0)->item(Name)->setButton();
    QObject::connect(&grid, &CReportControl::buttonClicked, [&] { heard << "button"; });
    QObject::connect(&grid, &CReportControl::rowActivated, [&] { heard << "activated"; });
    // The handler answers through the reference: the cost is refused though its column is
    // editable. The two double-clicks below give one activated between them.
    QObject::connect(&grid, &CReportControl::editRequested,
                     [&](const GridCell& cell, bool& allowed) { allowed = cell.column != Cost; });
    clickCell(grid, 0, Name, -8);
    doubleClickCell(grid, 0, Cost);
    EXPECT_FALSE(isEditing());
    doubleClickCell(grid, 0, Unit);
    EXPECT_THAT(heard, ElementsAre("button", "activated"));

    grid.focusCell(0, Name);
    keys("брошено");
    // Turning editing off drops the open edit: the name stays and nothing is announced. After that
    // no letter, F4 or cut may change the cell.
    grid.SetEditable(false);
    keys("x");
    press(Qt::Key_F4);
    QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(gridRows(grid)[0], "Грунт|кг|10,13|01.03.2010|Завод");
    EXPECT_EQ(heard.size(), 2);
}

} // namespace
