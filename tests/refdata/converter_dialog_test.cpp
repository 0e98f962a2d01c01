// "Конвертация цен": the rules by which a part's price is found in the calculation currency.

#include "db/caches.h"
#include "db/records.h"
#include "shared/grid/report_control.h"
#include "shell/grid_rows.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QTest>

namespace {

using enum MessageResult;
using testing::ElementsAre;

// Column indexes of the rules grid, in the order of the cells that gridRows joins with "|": in
// "1||Доллар США (USD)|92,00|5,0" the status is the empty second cell.
enum Column { Position, Status, Currency, Coefficient, Surcharge };

class Converter : public ProgramTest {
protected:
    Converter() { connectAs(AccessMode::User); }

    // Returns only when the dialog has closed, so checks after it see what the dialog has left in
    // the database.
    void inDialog(const std::function<void(QWidget&)>& use)
    {
        inModalWindow([&] { clickRibbon(Command::PriceConverter); }, use);
    }

    static CReportControl& rules(QWidget& dialog) { return control<CReportControl>(dialog, "rules"); }

    /// The source currencies of the rouble's rules, by POS.
    std::vector<qint64> storedOrder()
    {
        return column("select SRC_MONEY_ID from CONVERT_COST where DST_MONEY_ID=1 order by POS");
    }
};

TEST_F(Converter, ADollarAtTheDaysRatePlusTenPerCent)
{
    const QDate kDay(2025, 3, 10);
    // The part has a single price, 10 dollars, and none in roubles, so a rouble price can only
    // come from conversion. The price's date, 15 January, differs from the day of the rate on
    // purpose: the rate is looked up by the day of the calculation.
    execute("insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) values (900001, '3140', '9999001', '', "
            "'Заглушка');"
            "insert into PARTS_MONEY (PARTS_ID, MONEY_ID, SOURCE_ID, COST_0, DATE_0) "
            "values (900001, 2, 1, 10, '2025-01-15')");

    inModalWindow([&] { clickRibbon(Command::Currencies); },
                  [&](QWidget& currencies) {
                      settle();
                      type(currencies, "day", "10.03.2025");
                      // Leaving the field makes the dialog take the typed day; the rate entered
                      // next then belongs to 10 March.
                      QTest::keyClick(&control(currencies, "day"), Qt::Key_Tab);
                      settle();
                      editCell(control<CReportControl>(currencies, "rates"), 0, 3, "75");
                      click(currencies, "save");
                      click(currencies, "close");
                  });
    inDialog([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Конвертация цен");
        EXPECT_EQ(textOf(dialog, "currency"), "Российский рубль (RUB)");
        EXPECT_EQ(rules(dialog).column(Surcharge).caption, "Надбавка к цене RUB, %");
        EXPECT_THAT(gridRows(rules(dialog)), ElementsAre("1||Доллар США (USD)|92,00|5,0",
                                                         "2||Евро (EUR)|Курс на дату калькуляции|0,0"));
        screenshot(dialog, "price-converter");
        // Replaces the fixed coefficient 92,00 by the rate of the day, which is stored as COEF=-1,
        // as the check below shows.
        chooseInCell(rules(dialog), 0, Coefficient, "Курс на дату калькуляции");
        editCell(rules(dialog), 0, Surcharge, "10");
        click(dialog, "save");
        click(dialog, "close");
    });
    EXPECT_EQ(count("CURS_MONEY where MONEY_ID=1 and CURS_MONEY_ID=2 and CURS=75 and CURS_DATE='2025-03-10'"),
              1);
    EXPECT_EQ(
        count("CONVERT_COST where DST_MONEY_ID=1 and POS=0 and SRC_MONEY_ID=2 and COEF=-1 and PERCENT=10"),
        1);

    const CacheLease money = AcquireMoneyCache();
    // Loads the rouble's rules for the given day, reads the part through them and returns its
    // price cell with the tooltip. Both reads happen under the one read transaction opened first.
    const auto shownOn = [](QDate day) {
        const CTransactionGuard guard(fb::Access::Read);
        _PARTS parts;
        parts.ConvertRules = std::make_shared<const ConvertRuleList>(LoadConvertRules(1, day));
        parts.Condition = "ID=900001";
        parts.Mode = PartsMode::All;
        DbSelect(parts);
        const CPartRecord record(parts.Rows[0]);
        return record.GetItemText(2) + ' ' + record.item(2)->toolTip();
    };
    // 10 dollars at 75 make 750 roubles, and 10 per cent on top make 825.
    EXPECT_EQ(shownOn(kDay), "825,00 Цена сконвертирована из USD");
    EXPECT_EQ(shownOn(kDay.addDays(1)), " Цена сконвертирована из USD"); // no rate that day: the price is 0
}

TEST_F(Converter, RulesAreCompleteAndStoredInTheirOrderWholeOrNothing)
{
    execute("insert into MONEY (ID, NAME, SYMBOL) values (10, 'Юань', 'CNY')");
    inDialog([&](QWidget& dialog) {
        CReportControl& grid = rules(dialog);
        click(dialog, "add");
        // A new rule goes to the end with the rate of the day and no surcharge; only its currency
        // is missing.
        EXPECT_EQ(gridRows(grid)[2], "3|||Курс на дату калькуляции|0,0");
        messages.expect("Заполните поле \"Валюта\"");
        click(dialog, "save");
        EXPECT_EQ(messages.last().content, "Строка 3");
        // Neither currency can be chosen: the euro has a rule already, and the rouble is the
        // currency converted into.
        EXPECT_THROW(chooseInCell(grid, 2, Currency, "Евро (EUR)"), std::runtime_error);
        EXPECT_THROW(chooseInCell(grid, 2, Currency, "Российский рубль (RUB)"), std::runtime_error);
        chooseInCell(grid, 2, Currency, "Юань (CNY)");
        // Switching to a coefficient of one's own leaves the cell without a value, so the save is
        // refused until 11,5 is typed.
        chooseInCell(grid, 2, Coefficient, "Задать коэффициент");
        messages.expect("Заполните поле \"Коэффициент\"");
        click(dialog, "save");
        editCell(grid, 2, Coefficient, "11,5");

        // The rule climbs from row 2 to 1 to 0, and the third click has no effect. The focus
        // travels with it, otherwise the second click would move another rule.
        grid.focusRow(2);
        click(dialog, "moveUp");
        click(dialog, "moveUp");
        click(dialog, "moveUp"); // the first stays first
        EXPECT_THAT(gridRows(grid), ElementsAre("1||Юань (CNY)|11,50|0,0", "2||Доллар США (USD)|92,00|5,0",
                                                "3||Евро (EUR)|Курс на дату калькуляции|0,0"));
        EXPECT_EQ(grid.focusedRow(), 0);

        // A refused save must leave both sides as they were: the table keeps 2, 3, and the row
        // stays New so that the next save inserts it.
        refuseWrites("CONVERT_COST");
        messages.expect(kRefusedWrite);
        click(dialog, "save");
        EXPECT_THAT(storedOrder(), ElementsAre(2, 3));
        EXPECT_EQ(grid.recordAt(0)->GetRowState(), RowState::New);
        allowWrites("CONVERT_COST");
        click(dialog, "save");
        EXPECT_THAT(storedOrder(), ElementsAre(10, 2, 3));
        EXPECT_THAT(column("select POS from CONVERT_COST where DST_MONEY_ID=1 order by POS"),
                    ElementsAre(0, 1, 2));

        // A stored rule is only marked and stays in the grid until the save, so the three rows
        // counted below include it.
        grid.focusRow(1);
        click(dialog, "delete");
        EXPECT_EQ(grid.recordAt(1)->GetRowState(), RowState::Deleted);
        click(dialog, "add");
        click(dialog, "delete"); // a new rule leaves at once
        EXPECT_EQ(gridRows(grid).size(), 3);
        // Yes carries out the marked deletion of the dollar's rule: 10, 2, 3 becomes 10, 3.
        messages.expect(SaveChangesText, Yes);
        click(dialog, "close");
    });
    EXPECT_THAT(storedOrder(), ElementsAre(10, 3));
    EXPECT_EQ(count("CONVERT_COST where DST_MONEY_ID=1 and POS=0 and COEF=11.5"), 1);
}

TEST_F(Converter, EachWriteOfASaveMayFailAndLeavesTheRulesAsTheyWereWithTheEditsShown)
{
    execute("insert into MONEY (ID, NAME, SYMBOL) values (10, 'Юань', 'CNY')");
    inDialog([&](QWidget& dialog) {
        CReportControl& grid = rules(dialog);
        click(dialog, "add");
        chooseInCell(grid, 2, Currency, "Юань (CNY)");
        chooseInCell(grid, 2, Coefficient, "Задать коэффициент");
        editCell(grid, 2, Coefficient, "11,5");
        // Together with the move below, the save has several rows to write: a changed surcharge
        // for the dollar, a new rule for the yuan and a new position for the euro.
        editCell(grid, 0, Surcharge, "7");
        grid.focusRow(2);
        click(dialog, "moveUp"); // every rule after it takes a new position
        // The second function checks the grid after a refusal: the edits and the new order are
        // still shown, and the yuan is still New, so saving again can succeed.
        refuseEachWriteOf([&] { click(dialog, "save"); },
                          [&] {
                              EXPECT_THAT(gridRows(grid),
                                          ElementsAre("1||Доллар США (USD)|92,00|7,0",
                                                      "2||Юань (CNY)|11,50|0,0",
                                                      "3||Евро (EUR)|Курс на дату калькуляции|0,0"));
                              EXPECT_EQ(grid.recordAt(1)->GetRowState(), RowState::New);
                          });
        // The order is stored at last with the yuan between the two old rules.
        EXPECT_THAT(storedOrder(), ElementsAre(2, 10, 3));
        click(dialog, "close");
    });
    EXPECT_EQ(count("CONVERT_COST where DST_MONEY_ID=1 and SRC_MONEY_ID=2 and PERCENT=7"), 1);
}

TEST_F(Converter, LeavingAsksAboutEditsButNotAboutTheOrder)
{
    inDialog([&](QWidget& dialog) {
        rules(dialog).focusRow(0);
        click(dialog, "moveDown");
        EXPECT_EQ(gridRows(rules(dialog))[1], "2||Доллар США (USD)|92,00|5,0");
        // No question is expected, although the rows were swapped; the new order is dropped and
        // the table keeps 2, 3.
        click(dialog, "close");
    });
    EXPECT_THAT(storedOrder(), ElementsAre(2, 3));

    inDialog([&](QWidget& dialog) {
        editCell(rules(dialog), 0, Surcharge, "7");
        // Cancel takes back the choice of currency too: the rouble stays selected and the edited
        // 7,0 stays in its row.
        messages.expect(SaveChangesText, Cancel);
        choose(dialog, "currency", "Доллар США (USD)");
        EXPECT_EQ(textOf(dialog, "currency"), "Российский рубль (RUB)");
        EXPECT_EQ(gridRows(rules(dialog))[0], "1||Доллар США (USD)|92,00|7,0");

        // No drops the edit and goes on to the dollar, whose rules and surcharge caption replace
        // those of the rouble.
        messages.expect(SaveChangesText, No);
        choose(dialog, "currency", "Доллар США (USD)");
        EXPECT_EQ(rules(dialog).column(Surcharge).caption, "Надбавка к цене USD, %");
        EXPECT_THAT(gridRows(rules(dialog)), ElementsAre("1||Российский рубль (RUB)|0,01|0,0"));
        click(dialog, "add");
        // From the dollar's side it is the rouble that already has a rule, so it cannot be chosen
        // twice.
        EXPECT_THROW(chooseInCell(rules(dialog), 1, Currency, "Российский рубль (RUB)"), std::runtime_error);
        chooseInCell(rules(dialog), 1, Currency, "Евро (EUR)");
        messages.expect(SaveChangesText, No);
        click(dialog, "close");
    });
    // "and" binds tighter than "or": this counts rules with the refused surcharge of 7 and any
    // euro rule of the dollar, and neither may have been stored.
    EXPECT_EQ(count("CONVERT_COST where PERCENT=7 or DST_MONEY_ID=2 and SRC_MONEY_ID=3"), 0);
}

TEST_F(Converter, AViewerLooksAndStoresNothing)
{
    // Connects again, since the constructor has already connected as a user who may edit.
    connectAs(AccessMode::Viewer);
    inDialog([&](QWidget& dialog) {
        for (const char* name : {"save", "add", "delete", "moveUp", "moveDown"})
            EXPECT_FALSE(control(dialog, name).isEnabled()) << name;
        EXPECT_THROW(editCell(rules(dialog), 0, Surcharge, "7"), std::runtime_error);
        // Looking at another currency still works, and leaving asks nothing, as nothing could be
        // edited.
        choose(dialog, "currency", "Доллар США (USD)");
        EXPECT_EQ(gridRows(rules(dialog)).size(), 1);
        click(dialog, "close");
    });
}

} // namespace
