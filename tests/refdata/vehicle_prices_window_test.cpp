/*
 * Edits the user's prices in the vehicle price window and compares two views of them: pricesOf
 * reads what the grid shows, stored reads the database row through another transaction. Both give
 * the same four values in the same order, so one expected text fits either side. The tests go
 * through filtering, saving, the question about unsaved changes, refused writes and a viewer's
 * session. A message has to be announced with messages.expect before the action that raises it,
 * since it appears while that action runs.
 */
#include "common/dates.h"
#include "common/numbers.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"

namespace {

using enum MessageResult;
using testing::ElementsAre;

// The order is that of the grid's columns and so of the fields in a gridRows text, where Cost is 6
// and UserDate is 9. pricesOf cuts by these numbers, so a column added in the middle must be added
// here too.
enum Column { Position, Status, Model, Engine, Volume, Power, Cost, Date, UserCost, UserDate };

const QString kToday = FormatDate(QDate::currentDate());

// The demonstration vehicles 1 to 8, priced in roubles on 01.09.2024, 1 and 5 in dollars too; number 3 has a
// price of the user's own. The engines 101 to 103 are rows of the same table.
class VehiclePrices : public ProgramTest {
protected:
    VehiclePrices() { connectAs(AccessMode::User); }

    QWidget& open() { return openFromRibbon(Command::VehiclePrices); }

    static CReportControl& vehicles(const QWidget& window)
    {
        return control<CReportControl>(window, "vehicles");
    }
    static int rowOf(const QWidget& window, const QString& name)
    {
        // The index holds only for the rows shown now: a filter or another currency may move the
        // vehicle, so callers look it up anew for each use.
        const QStringList rows = gridRows(vehicles(window));
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].section('|', 2, 2) == name)
                return row;
        }
        // A vehicle that is filtered out or misspelled stops the test here, before a wrong row is
        // read or edited.
        throw std::runtime_error("no vehicle " + name.toStdString());
    }
    /// The prices that a row shows: "cost date user-cost user-date".
    static QString pricesOf(const QWidget& window, const QString& name)
    {
        // Empty cells keep their separators: a row with no dates, "0,00||0,00|", becomes "0,00
        // 0,00 " with two spaces inside and one at the end. The expected texts depend on those
        // spaces.
        return gridRows(vehicles(window))
            .at(rowOf(window, name))
            .section('|', Cost, UserDate)
            .replace('|', ' ');
    }
    static QStringList names(const QWidget& window)
    {
        QStringList names;
        for (const QString& row : gridRows(vehicles(window)))
            names << row.section('|', 2, 2);
        return names;
    }
    void editUserPrice(const QWidget& window, const QString& name, Column column, const QString& text)
    {
        editCell(vehicles(window), rowOf(window, name), column, text);
    }
    /// "COST_0 DATE_O COST_USER DATE_USER" of the stored price.
    QString stored(qint64 modification, qint64 money)
    {
        fb::Statement statement(otherTransaction());
        statement.run("select COST_0, DATE_O, COST_USER, DATE_USER from MOD_MOD_MONEY where MOD_MOD_ID=? and "
                      "MONEY_ID=?",
                      modification, money);
        // No row at all is told apart from a row of zeros: "none" means that the vehicle has no
        // record in that currency.
        if (!statement.fetch())
            return "none";
        double cost = 0, userCost = 0;
        QDate date, userDate;
        statement.read(cost, date, userCost, userDate);
        // A missing date gives an empty text, so a price without a user's date ends in a space, as
        // in "1 290 000,00 01.09.2024 0,00 ".
        return QStringList{FormatNumber(cost, 2), FormatDate(date), FormatNumber(userCost, 2),
                           FormatDate(userDate)}
            .join(' ');
    }
};

constexpr auto kSedan = "Светлояр Иволга 1.6 седан";
constexpr auto kHatchback = "Светлояр Иволга 1.4 хэтчбек";
constexpr auto kEstate = "Светлояр Иволга 1.6 универсал";

TEST_F(VehiclePrices, ListsFiltersAndSavesTheUsersPrices)
{
    QWidget& window = open();
    EXPECT_EQ(textOf(window, "currency"), "Российский рубль (RUB)");
    EXPECT_THAT(names(window), // and no engine
                ElementsAre("Ветлуга Артель 2.8 фургон", "Ветлуга Попутчик 2.8 автобус", kHatchback, kSedan,
                            kEstate, "Светлояр Кряж 2.0 4x4", "Стрепет Вираж 125", "Стрепет Вираж 250",
                            "Norvell Astrel 2.0 седан"));
    // The leading 5 is the row's place in the list, not the vehicle's key: the same estate is read
    // below as stored(3, 1).
    EXPECT_EQ(
        gridRows(vehicles(window)).at(rowOf(window, kEstate)),
        "5||Светлояр Иволга 1.6 универсал|СВ-16|1 590|102,0 (75,0)|1 380 000,00|01.09.2024|1 345 000,00|"
        "15.10.2024");
    screenshot(window, "vehicle-prices");

    choose(window, "model", "Иволга");
    EXPECT_EQ(textOf(window, "maker"), "Светлояр");
    EXPECT_THAT(names(window), ElementsAre(kHatchback, kSedan, kEstate));
    // Choosing the model has filled in the maker as well, so both must be cleared before all nine
    // vehicles are back.
    choose(window, "maker", "");
    choose(window, "model", "");
    EXPECT_EQ(names(window).size(), 9);

    // 0 brings back the catalogue's price, and keeps the user's date.
    editUserPrice(window, kEstate, UserCost, "0");
    editUserPrice(window, kSedan, UserDate, "01.11.2024");
    EXPECT_EQ(pricesOf(window, kSedan), "1 290 000,00 01.09.2024 0,00 01.11.2024");
    click(window, "save");
    // The key of the estate is 3 and that of the rouble is 1; the dollar is 2. The cost went from
    // 1 345 000 to 0, while 15.10.2024 stayed.
    EXPECT_EQ(stored(3, 1), "1 380 000,00 01.09.2024 0,00 15.10.2024");
    EXPECT_EQ(stored(1, 1), "1 290 000,00 01.09.2024 0,00 01.11.2024");

    // A vehicle without a price in that currency gets one of the user's own alone.
    choose(window, "currency", "Доллар США (USD)");
    EXPECT_EQ(pricesOf(window, kHatchback), "0,00  0,00 ");
    editUserPrice(window, kHatchback, UserCost, "11500");
    // Typing a cost into a row without a user's date fills in today's.
    EXPECT_EQ(pricesOf(window, kHatchback), "0,00  11 500,00 " + kToday);
    // Cancel must leave both the currency and the edit in place, or the Yes that follows would
    // have nothing to save.
    messages.expect(SaveChangesText, Cancel);
    choose(window, "currency", "Евро (EUR)");
    EXPECT_EQ(textOf(window, "currency"), "Доллар США (USD)");
    messages.expect(SaveChangesText, Yes);
    click(window, "close");
    settle();
    EXPECT_EQ(frame().editorWindow(Command::VehiclePrices), nullptr);
    EXPECT_EQ(stored(2, 2), "0,00  11 500,00 " + kToday);

    QWidget& again = open();
    EXPECT_EQ(pricesOf(again, kSedan), "1 290 000,00 01.09.2024 0,00 01.11.2024");
    choose(again, "currency", "Доллар США (USD)");
    EXPECT_EQ(pricesOf(again, kHatchback), "0,00  11 500,00 " + kToday);

    // No forgets the edit.
    editUserPrice(again, kHatchback, UserCost, "12000");
    messages.expect(SaveChangesText, No);
    // The edit is dropped here, so the close that follows has nothing left to ask about.
    choose(again, "currency", "Российский рубль (RUB)");
    click(again, "close");
    EXPECT_EQ(stored(2, 2), "0,00  11 500,00 " + kToday);
}

TEST_F(VehiclePrices, ARefusedSaveWritesNoneOfTheEditsAndARetryWritesThemAll)
{
    QWidget& window = open();
    editUserPrice(window, kSedan, UserCost, "1 300 000");
    editUserPrice(window, kHatchback, UserCost, "990 000");
    refuseWrites("MOD_MOD_MONEY");
    messages.expect(kRefusedWrite);
    click(window, "save");
    // Both rows are checked, because a save that wrote one price before failing on the other would
    // also show the message.
    EXPECT_EQ(stored(1, 1), "1 290 000,00 01.09.2024 0,00 ");
    EXPECT_EQ(stored(2, 1), "980 000,00 01.09.2024 0,00 ");
    // The row must still count as changed, since the retry saves without anything being typed
    // again.
    EXPECT_NE(vehicles(window).recordAt(rowOf(window, kSedan))->GetRowState(), RowState::Unchanged);

    allowWrites("MOD_MOD_MONEY");
    click(window, "save");
    EXPECT_EQ(stored(1, 1), "1 290 000,00 01.09.2024 1 300 000,00 " + kToday);
    EXPECT_EQ(stored(2, 1), "980 000,00 01.09.2024 990 000,00 " + kToday);
    click(window, "close");
}

TEST_F(VehiclePrices, EachWriteOfASaveMayFailAndLeavesThePricesAsTheyWereWithTheEditsShown)
{
    QWidget& window = open();
    editUserPrice(window, kSedan, UserCost, "1 300 000");
    editUserPrice(window, kHatchback, UserCost, "990 000");
    editUserPrice(window, kEstate, UserCost, "1 100 000");
    // The first function is the save that gets refused, the second checks that the edits are still
    // in the grid. By the time the call returns, a save has gone through, as the checks after it
    // require.
    refuseEachWriteOf(
        [&] { click(window, "save"); },
        [&] {
            EXPECT_EQ(pricesOf(window, kSedan), "1 290 000,00 01.09.2024 1 300 000,00 " + kToday);
            EXPECT_THAT(pricesOf(window, kEstate).toStdString(), testing::HasSubstr(" 1 100 000,00 "));
            EXPECT_NE(vehicles(window).recordAt(rowOf(window, kHatchback))->GetRowState(),
                      RowState::Unchanged);
        });
    EXPECT_EQ(stored(1, 1), "1 290 000,00 01.09.2024 1 300 000,00 " + kToday);
    EXPECT_EQ(stored(2, 1), "980 000,00 01.09.2024 990 000,00 " + kToday);
    EXPECT_EQ(vehicles(window).recordAt(rowOf(window, kSedan))->GetRowState(), RowState::Unchanged);
    click(window, "close");
}

TEST_F(VehiclePrices, AViewerTypesButSavesNothing)
{
    connectAs(AccessMode::Viewer);
    QWidget& window = open();
    EXPECT_FALSE(control(window, "save").isEnabled());
    editUserPrice(window, kSedan, UserCost, "1");
    typeKeys(vehicles(window), "\n");
    // No question is announced here, though a price was typed: a viewer changes the currency and
    // closes the window without being asked to save.
    choose(window, "currency", "Доллар США (USD)");
    editUserPrice(window, kHatchback, UserCost, "2");
    click(window, "close");
    settle();
    EXPECT_EQ(frame().editorWindow(Command::VehiclePrices), nullptr);
    EXPECT_EQ(stored(1, 1), "1 290 000,00 01.09.2024 0,00 ");
    // The hatchback has no dollar price to begin with, so the 2 typed above must not have created
    // a row.
    EXPECT_EQ(stored(2, 2), "none");
}

} // namespace
