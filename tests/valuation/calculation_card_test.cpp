/*
 * Drives the calculation window through its own controls and compares the pages with the tables
 * behind them. The data come from a script that sets up calculation 900 with the number К-900,
 * which most tests find through the search mask. One set of worked totals serves as the reference
 * three times: for the stored calculation, for the same one typed in from blanked figures, and for
 * a viewer who may only look. The other tests cover the keyboard, deleted parts, a start from an
 * act, refused writes and missing exchange rates. Expected messages are registered before the step
 * that raises them, and saved values are read back by query.
 */
#include "documents/act_item.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "valuation/calculation/calculation_card.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr auto kNoDisplayRate = "На дату калькуляции не задан курс валюты.";

class CalculationCard : public ProgramTest {
protected:
    // Runs the script before the window opens, then narrows the window to К-900 through the mask,
    // so the card returned stands on calculation 900 and is not yet in editing.
    QWidget& openWorkedCalculation()
    {
        execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
        QWidget& card = openFromRibbon(Command::Calculations);
        click(card, "mask");
        type(card, "number", "К-900");
        click(card, "search");
        EXPECT_EQ(textOf(card, "number"), "К-900");
        return card;
    }

    // Gives each row as one string with its cells joined by "|", the form in which the expected
    // rows are written below.
    static QStringList rowsOf(const QWidget& card, const QString& grid)
    {
        return gridRows(control<CReportControl>(card, grid));
    }

    /// Types into a field and leaves it by Tab, where Enter in a date would also save the card.
    static void typeLeaving(const QWidget& card, const QString& name, const QString& text)
    {
        type(card, name, text);
        // The event is sent straight to the field, so its handling of a lost focus runs without
        // the focus moving. sendEvent returns only when that is done, so an event on the stack is
        // enough and its effects can be checked at once.
        QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&control(card, name), &leaving);
    }

    static CReportControl& gridOf(const QWidget& card, const QString& name)
    {
        return control<CReportControl>(card, name);
    }

    /// The first row that shows `text`.
    static int rowWith(const QWidget& card, const QString& grid, const QString& text)
    {
        // Searches a copy of the rows by part of their text. With no match the failure is recorded
        // but does not stop the test, and the caller gets -1.
        const QStringList rows = rowsOf(card, grid);
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].contains(text))
                return row;
        }
        ADD_FAILURE() << "no row with " << text.toStdString();
        return -1;
    }

    // The figures are in roubles at the rate of 30 and depend on each other. Works are 1 320 + 1
    // 980 + 3 960 = 7 260; with parts at 17 442 and materials at 2 079 the repair comes to 26 781,
    // and with worn parts at 12 522,05 to 21 861,05. A change to one input therefore usually moves
    // several lines.
    static void expectWorkedFigures(const QWidget& card)
    {
        const QStringList results = rowsOf(card, "results");
        // Each expected text must equal a whole row, caption and figure together; a part of a row
        // is not enough.
        for (const char* expected :
             {"Стоимость работ|7 260,00", "Работы по замене|1 320,00", "Работы по ремонту|1 980,00",
              "Работы по окраске|3 960,00", "Стоимость деталей без износа|17 442,00",
              "Стоимость деталей с износом|12 522,05", "Стоимость материалов|2 079,00",
              "Стоимость восстановительного ремонта (без износа)|26 781,00",
              "Стоимость материального ущерба (с износом)|21 861,05",
              "Утрата товарной стоимости (УТС)|4 574,93",
              "Рыночная стоимость АМТС (сравнительный подход)|303 000,00",
              "Рыночная стоимость АМТС (затратный подход)|275 105,55", "Стоимость годных остатков|60 243,75"})
            EXPECT_TRUE(results.contains(expected)) << expected << "\n" << results.join('\n').toStdString();
    }
};

TEST_F(CalculationCard, ShowsTheWorkedCalculationWithFreshTotals)
{
    connectAs(AccessMode::User);
    QWidget& card = openWorkedCalculation();
    // Calling the command again must lead to the window already open, not to a second one.
    EXPECT_EQ(&openFromRibbon(Command::Calculations), &card);
    EXPECT_EQ(textOf(card, "act"), "А-900");
    EXPECT_EQ(textOf(card, "showRate"), "30");
    EXPECT_EQ(textOf(card, "wear"), "27,75");
    expectWorkedFigures(card);
    screenshot(card, "calculation-parameters");
    for (const char* page :
         {"Работы", "Детали", "Материалы", "Cтоимость АМТС", "Годные остатки", "Список кальк."}) {
        showTab(card, page);
        screenshot(card, QString("calculation-") + page);
    }
}

// Checks that the page keys work wherever the focus is, and that the field with the focus does not
// take them as its own.
TEST_F(CalculationCard, PagesTurnByKeyboardFromAnywhereAndAListKeepsItsValue)
{
    connectAs(AccessMode::User);
    QWidget& card = openWorkedCalculation();
    click(card, "edit");
    auto& pages = control<QTabWidget>(card, "pages");
    const auto page = [&] { return pages.tabText(pages.currentIndex()); };
    // Puts the focus on the widget before sending the key, so each press starts from the place the
    // test names.
    const auto press = [](QWidget& where, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        where.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&where, key, modifiers);
    };
    // Read before the keys are pressed, because a list field can take PageDown as a step to
    // another entry; the value must be the same afterwards.
    const QString currency = textOf(card, "currency");

    press(control(card, "currency"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page(), "Работы");
    // Shift+Tab is sent here as Tab with Shift and further down as Backtab. Qt may deliver either
    // form, and both must turn the page back.
    press(*pages.tabBar(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page(), "Параметры");
    EXPECT_EQ(textOf(card, "currency"), currency);
    press(control(card, "number"), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(page(), "Работы");

    // A grid pages with Ctrl+PgDn itself; Ctrl+Tab turns the page from it, and from a command button.
    press(gridOf(card, "grid"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page(), "Работы");
    press(gridOf(card, "grid"), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(page(), "Детали");
    press(control(card, "save"), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page(), "Работы");

    // Round from the first page to the last.
    press(control(card, "save"), Qt::Key_PageUp, Qt::ControlModifier);
    // The press before goes from Работы to Параметры, the first page. This one has nothing before
    // it and must come round to the last.
    press(control(card, "save"), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(page(), "Список кальк.");
    screenshot(card, "calculation-pages-by-keyboard");
}

// Blanks the figures first: factors go to 1, percentages, prices and costs to 0, the display rate
// to 1, and the analogues and salvage rows are deleted. The worked totals at the end can then only
// come from what is typed here.
TEST_F(CalculationCard, TheWorkedCalculationCanBeTypedIn)
{
    // The lists of the worked calculation, with none of the figures that the expert types.
    execute(
        readFile(sourcePath("tests/support/worked_calculation.sql")) +
        "update CONCLUSIONS set NUM_CONCL='черновик', SHOW_MONEY_ID=2, SHOW_RATE=1, K_WORK=1, K_METAL=1, "
        "K_UNITS=1, K_MATS=1, K_SMALL_PARTS=0, K_DOP_MATS=0, MOD_MOD_COST=0, MOD_COST_OLD=0, "
        "COST_DOP_OBORUD=0, COST_FUNK_USTAR=0, MODE_MOD_COST=0, CALC_GODN_OSTAT=0 where ID=900;"
        "update GROUP_WORKS_CONCL_MONEY set COST=0 where CONCLUSIONS_ID=900;"
        "update CONCL_WORKS set NORM=NORM_BASE, COST_WORK=0 where CONCLUSIONS_ID=900;"
        "update CONCL_PARTS set KOL=1, COST_MANUAL=0 where CONCL_ID=900;"
        "update CONCL_MATS set QUANTITY=1 where CONCL_ID=900;"
        "delete from CONCL_MOD_COST where CONCL_ID=900; delete from CONCL_GODN_OSTAT where CONCL_ID=900;");
    connectAs(AccessMode::User);
    QWidget& card = openFromRibbon(Command::Calculations);
    click(card, "mask");
    type(card, "number", "черновик");
    screenshot(card, "calculation-mask");
    click(card, "search");
    click(card, "edit");

    type(card, "number", "К-900");
    messages.expect(kNoDisplayRate); // 2011 has no rates: it is typed
    choose(card, "showCurrency", "Российский рубль (RUB)");
    // The rate is typed after the currency, since choosing a currency sets the rate itself and
    // would overwrite it.
    type(card, "showRate", "30");
    // One price is typed with a space between the thousands and the next without, and both must be
    // read as numbers.
    type(card, "newCost", "14 000");
    type(card, "oldCost", "10000");
    editCell(gridOf(card, "hourRates"), 0, 2, "20");
    editCell(gridOf(card, "hourRates"), 1, 2, "25");

    showTab(card, "Работы");
    type(card, "paintingKoef", "1,2");
    type(card, "worksKoef", "1,1");
    const int repair = rowWith(card, "grid", "Капот - ремонт");
    // Three hours at 660 roubles make the 1 980 expected in this row and again as the repair
    // figure among the totals.
    editCell(gridOf(card, "grid"), repair, 5, "3");
    editCell(gridOf(card, "grid"), repair, 6, "660"); // roubles, so 22 dollars an hour
    EXPECT_THAT(rowsOf(card, "grid"), testing::Contains("||40|Капот - ремонт|1,0|3,00|660,00|1 980,00"));

    showTab(card, "Детали");
    type(card, "partsKoef", "1,05");
    click(card, "smallParts");
    type(card, "smallPartsPercent", "2");
    // The fraction is cut off, not rounded: 2,7 becomes 2. With the 1 of the other part this gives
    // the sum of 3 read back at the end, where rounding would give 4.
    editCell(gridOf(card, "grid"), 0, 4, "2,7"); // whole parts only
    editCell(gridOf(card, "grid"), 1, 3, "150");
    screenshot(card, "calculation-typed-parts");

    showTab(card, "Материалы");
    type(card, "materialsKoef", "1,1");
    click(card, "accompanying");
    type(card, "accompanyingPercent", "5");
    editCell(gridOf(card, "grid"), 0, 4, "1,5");

    // The first letter of this caption is a Latin C, so the same word typed wholly in Cyrillic is
    // a different string.
    showTab(card, "Cтоимость АМТС");
    click(card, "comparative");
    // Adds two analogues, with the model in column 1 and the price in column 3. Their mean is
    // (9800 + 10400) / 2 = 10100 dollars, which at 30 gives the 303 000 of the comparative
    // approach.
    for (const auto& [row, model, cost] : {std::tuple{0, "Первый", "9800"}, {1, "Второй", "10400"}}) {
        click(card, "add");
        editCell(gridOf(card, "analogues"), row, 1, model);
        editCell(gridOf(card, "analogues"), row, 3, cost);
    }
    click(card, "costApproach");
    editCell(gridOf(card, "costGrid"), 1, 3, "200");
    editCell(gridOf(card, "costGrid"), 5, 3, "100");

    showTab(card, "Годные остатки");
    click(card, "calculateSalvage");
    for (const char* unit : {"Каркас кузова", "Двигатель с навесным"})
        clickCell(gridOf(card, "units"), rowWith(card, "units", unit), 1);
    // The salvage value must follow the ticks at once, before anything is saved.
    EXPECT_EQ(textOf(card, "salvageValue"), "60 243,75");
    screenshot(card, "calculation-typed-salvage");

    click(card, "save");
    showTab(card, "Параметры");
    expectWorkedFigures(card);
    // Six columns are joined so that one comparison covers them, and the long fractions are how
    // the database turns these numbers into text. A null in any of them would make the whole
    // result null. MODE_MOD_COST is 3 with both approaches ticked.
    EXPECT_EQ(
        value<QString>("select NUM_CONCL || '|' || SHOW_RATE || '|' || MOD_MOD_COST || '|' || K_SMALL_PARTS "
                       "|| '|' || MODE_MOD_COST || '|' || GO_K_OP from CONCLUSIONS where ID=900"),
        "К-900|30.00000000000000|14000.00000000000|2.000000000000000|3|0.7500000000000000");
    // The price typed as 660 roubles is stored in the calculation's own currency: 660 / 30 = 22.
    EXPECT_EQ(value<double>("select COST_WORK from CONCL_WORKS where ID=9001"), 22);
    EXPECT_EQ(value("select sum(KOL) from CONCL_PARTS where CONCL_ID=900"), 3);
    // The two ticked units must bring shares that add up to 45.
    EXPECT_EQ(value<double>("select sum(PROCENT) from CONCL_GODN_OSTAT where CONCL_ID=900"), 45);
    // Only the two typed analogues are stored; the mean shown in the same grid is not a row of the
    // table.
    EXPECT_EQ(count("CONCL_MOD_COST where CONCL_ID=900"), 2);
}

// Visits the pages without rights to change them and then checks that the totals are still the
// worked ones and the database is untouched.
TEST_F(CalculationCard, AViewerOpensEveryPageAndChangesNothing)
{
    connectAs(AccessMode::Viewer);
    QWidget& card = openWorkedCalculation();
    EXPECT_FALSE(control(card, "edit").isEnabled());
    EXPECT_FALSE(control(card, "create").isEnabled());
    for (const char* page : {"Работы", "Детали", "Материалы"}) {
        showTab(card, page);
        EXPECT_FALSE(control(card, "add").isEnabled()) << page;
        EXPECT_FALSE(gridOf(card, "grid").isEditable()) << page;
        // Beyond the grid reporting itself as closed, an attempt to type into a cell must fail
        // with an exception.
        EXPECT_ANY_THROW(editCell(gridOf(card, "grid"), 0, 3, "1")) << page;
    }
    showTab(card, "Cтоимость АМТС");
    EXPECT_FALSE(gridOf(card, "analogues").isEditable());
    EXPECT_FALSE(control(card, "comparative").isEnabled());
    showTab(card, "Годные остатки");
    EXPECT_FALSE(control(card, "costsKoefUp").isEnabled());
    EXPECT_FALSE(gridOf(card, "units").isEditable());
    showTab(card, "Параметры");
    expectWorkedFigures(card);
    click(card, "close");
    // A missing modification date shows that looking through the pages and closing did not save
    // the calculation.
    EXPECT_EQ(count("CONCLUSIONS where ID=900 and MODIFY_DATE is null"), 1);
    EXPECT_EQ(count("CONCL_GODN_OSTAT where CONCL_ID=900"), 2);
}

// A change of methodology works out the wear again. That must not bring back a part which is
// marked as deleted but not yet saved.
TEST_F(CalculationCard, ADeletedPartStaysDeletedWhenTheMethodologyChanges)
{
    connectAs(AccessMode::User);
    QWidget& card = openWorkedCalculation();
    click(card, "edit");
    showTab(card, "Детали");
    messages.expect("Неверное количество.");
    // The quantity is refused with the message, so the first part has to keep its 2, which the
    // query at the end confirms.
    editCell(gridOf(card, "grid"), 0, 4, "40000");
    clickCell(gridOf(card, "grid"), 1, 2); // the bumper, with a wear of its own
    click(card, "remove");
    // The row stays in the grid at index 1 with its state changed, so the same index can be
    // checked again after the recalculation.
    EXPECT_EQ(gridOf(card, "grid").recordAt(1)->GetRowState(), RowState::Deleted);
    showTab(card, "Параметры");
    choose(card, "methodology", "Постановление №361");
    // The stored wear was 27,75, so 0,00 shows that the new methodology has taken effect before
    // the parts are looked at again.
    EXPECT_EQ(textOf(card, "wear"), "0,00");
    showTab(card, "Детали");
    EXPECT_EQ(gridOf(card, "grid").recordAt(1)->GetRowState(), RowState::Deleted);
    click(card, "save");
    // A single value of 2 proves two things: the second part is gone, and the first did not take
    // the 40000.
    EXPECT_EQ(column("select KOL from CONCL_PARTS where CONCL_ID=900"), std::vector<qint64>{2});
    EXPECT_EQ(value<double>("select K_WEAR from CONCLUSIONS where ID=900"), 0);
}

TEST_F(CalculationCard, FromAnActItStartsANewCalculationEvenWhenTheActHasOne)
{
    // Adds act 901, which has no calculation, and gives both acts the same extra work, so that one
    // check on its name serves both rounds.
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")) +
            "insert into AKTS (ID, AKT_NUM, MOD_MOD_ID) values (901, 'А-901', 1);"
            "insert into AKTS_WORKS (ID, AKTS_ID, WORK_NUM_ID, NORM, NORM_BASE, NAME) values "
            "(9011, 901, 30, 2, 2, 'Крыло - замена');"
            "insert into AKTS_WORKS (ID, AKTS_ID, WORK_NUM_ID, NORM, NORM_BASE, NAME) values "
            "(9012, 900, 30, 2, 2, 'Крыло - замена');");
    connectAs(AccessMode::User);
    for (const qint64 id : {901, 900}) { // 900 has the calculation К-900
        const qint64 actId = id;         // a copy, which every compiler lets a lambda capture
        CAktCardItem act;
        ASSERT_TRUE(act.LoadRecord(actId));
        // The ID 0 with an act passed in asks for a new calculation of that act. The call returns
        // only when the window is closed, so the act, local to this round, outlives its use there.
        inModalWindow([&] { OpenConclCard(&frame(), 0, Opening::Modal, &act); },
                      [&](QWidget& card) {
                          EXPECT_EQ(textOf(card, "number"), "") << actId;
                          // The act is given by the caller and cannot be exchanged for another in
                          // the new calculation.
                          EXPECT_FALSE(control(card, "act").isEnabled());
                          EXPECT_EQ(textOf(card, "act"), act.record.act.AKT_NUM);
                          EXPECT_TRUE(control(card, "save").isEnabled()) << actId;
                          showTab(card, "Работы");
                          EXPECT_TRUE(rowsOf(card, "grid").join('\n').contains("Крыло - замена")) << actId;
                          // the act's works are new rows of the calculation
                          messages.expect("Данные были изменены.", MessageResult::No);
                          click(card, "close");
                      });
    }
    // Both new calculations were given up, so К-900 is still the only one of the two acts.
    EXPECT_EQ(count("CONCLUSIONS where AKTS_ID in (900, 901)"), 1);
}

} // namespace

// Changes the calculation itself, a work, a part and an analogue, so that the save has writes in
// several tables, each of which is refused in turn.
TEST_F(CalculationCard, EachWriteOfASaveMayFailAndLeavesTheCalculationAsItWasWithTheEditsShown)
{
    connectAs(AccessMode::User);
    QWidget& card = openWorkedCalculation();
    click(card, "edit");
    type(card, "number", "К-901");
    type(card, "showRate", "31");
    showTab(card, "Работы");
    // The row is found by its text, so the test does not depend on the order of the works.
    const int repair = rowWith(card, "grid", "Капот - ремонт");
    editCell(gridOf(card, "grid"), repair, 5, "4");
    showTab(card, "Детали");
    clickCell(gridOf(card, "grid"), 1, 2);
    click(card, "remove");
    showTab(card, "Cтоимость АМТС");
    click(card, "add");
    const int analogue = rowWith(card, "analogues", "|||0,00"); // the new row, above the mean
    editCell(gridOf(card, "analogues"), analogue, 1, "Третий");
    editCell(gridOf(card, "analogues"), analogue, 3, "9900");

    refuseEachWriteOf([&] { click(card, "save"); },
                      [&] {
                          // The card must still be in editing after a refusal, or the next attempt
                          // could not be made.
                          EXPECT_TRUE(control(card, "save").isEnabled());
                          EXPECT_EQ(textOf(card, "number"), "К-901");
                          EXPECT_THAT(rowsOf(card, "analogues").join('\n').toStdString(),
                                      testing::HasSubstr("Третий"));
                          showTab(card, "Детали");
                          EXPECT_EQ(gridOf(card, "grid").recordAt(1)->GetRowState(), RowState::Deleted);
                          showTab(card, "Работы");
                          EXPECT_THAT(rowsOf(card, "grid").join('\n').toStdString(),
                                      testing::HasSubstr("Капот - ремонт|1,0|4,00"));
                          // Goes back to the page on which the save was first pressed, so every
                          // attempt starts from the same place.
                          showTab(card, "Cтоимость АМТС");
                      });
    EXPECT_EQ(value<QString>("select NUM_CONCL || '|' || SHOW_RATE from CONCLUSIONS where ID=900"),
              "К-901|31.00000000000000");
    // The norm typed as 4 hours has reached the work's own row, not only the grid.
    EXPECT_EQ(value<double>("select NORM from CONCL_WORKS where ID=9001"), 4);
    EXPECT_EQ(count("CONCL_PARTS where CONCL_ID=900"), 1);
    // Exactly one new analogue, although its insertion was attempted more than once, so a refused
    // save leaves nothing behind.
    EXPECT_EQ(count("CONCL_MOD_COST where CONCL_ID=900 and MODEL='Третий'"), 1);
}

/// A display currency without a rate on the calculation's date: the rate stays 0, as stored, and the user is
/// told so when the currency or the date is chosen. The rates have a dollar's rate on 18.09.2024 alone.
TEST_F(CalculationCard, ACurrencyOrDateWithoutARateIsToldAndTheRateStaysZero)
{
    QWidget& card = openWorkedCalculation();
    click(card, "edit");
    messages.expect(kNoDisplayRate);
    choose(card, "showCurrency", "Евро (EUR)");
    // Checked at once, so the text read next belongs to this choice of currency and the next
    // expectation starts afresh.
    messages.verify();
    EXPECT_THAT(messages.last().content.toStdString(),
                testing::HasSubstr("курс валюты «Доллар США (USD)» к валюте «Евро (EUR)» на 25.09.2011"));
    EXPECT_EQ(textOf(card, "showRate"), "0");
    screenshot(card, "calculation-no-rate");

    choose(card, "showCurrency", "Доллар США (USD)"); // its own currency needs no rate
    EXPECT_EQ(textOf(card, "showRate"), "1");

    messages.expect(kNoDisplayRate);
    choose(card, "showCurrency", "Российский рубль (RUB)");
    messages.verify();
    type(card, "showRate", "30");
    // This day has a rate, so no message is announced for it, and the rate of 30 typed before has
    // to stay.
    typeLeaving(card, "date", "18.09.2024"); // the rates have this day
    messages.expect(kNoDisplayRate);
    typeLeaving(card, "date", "19.09.2024");
    messages.verify();
    // The message names the rate that remains in use, so the user learns that a new date did not
    // replace it.
    EXPECT_THAT(messages.last().content.toStdString(),
                testing::HasSubstr("на 19.09.2024. В калькуляции остается прежний курс 30:"));
    EXPECT_EQ(textOf(card, "showRate"), "30") << "a date changes no rate that was typed";

    click(card, "save");
    // The rate that was typed is stored, although the rates have none for the chosen day.
    EXPECT_EQ(value<double>("select SHOW_RATE from CONCLUSIONS where ID=900"), 30);
    click(card, "edit");
    messages.expect(kNoDisplayRate);
    choose(card, "showCurrency", "Евро (EUR)");
    messages.verify();
    // A rate of 0 does not prevent saving: the card warns when the currency is chosen and then
    // stores the zero.
    click(card, "save");
    EXPECT_EQ(value<double>("select SHOW_RATE from CONCLUSIONS where ID=900"), 0) << "kept as it is";
}
