/*
 * Drives the hour rate window through its controls and compares what it shows with what the
 * database holds. Rates belong to a profile, a currency and a group of works, and edits stay in
 * the grid until a save writes them together with the profile name. Changing profile or currency,
 * or closing the window, first asks about unsaved edits, so the tests announce each expected
 * message before the action that raises it. The same window also opens modally to hand the shown
 * costs to a caller.
 */
#include "common/dates.h"
#include "refdata/prices/hour_rates.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using enum MessageResult;
using testing::ElementsAre;

// Model column numbers, in the order in which gridRows() joins the cells; the empty second field
// of a row is Status.
enum Column { Position, Status, Group, Cost, Date };

// The window dates new costs by the real calendar, so the expected text has to come from it too.
const QString kToday = FormatDate(QDate::currentDate());

// The demonstration profiles: 1 "Независимые СТО (демо)" in roubles and dollars, 2 "Официальные дилеры
// (демо)" in roubles; groups 1 to 5, all dated 01.09.2024.
class HourRates : public ProgramTest {
protected:
    // The contents are a parameter so that a derived fixture can start from a database without
    // profiles.
    explicit HourRates(Contents contents = Contents::Demonstration) : ProgramTest(contents)
    {
        connectAs(AccessMode::User);
    }

    QWidget& open() { return openFromRibbon(Command::HourRates); }

    static CReportControl& rates(const QWidget& window) { return control<CReportControl>(window, "rates"); }
    /// Cost and date of every group, as shown.
    static QStringList shown(const QWidget& window)
    {
        // A group without a price reads "0,00 " with a trailing space, because its date is empty.
        QStringList costs;
        const QAbstractItemModel& model = *rates(window).model();
        for (int row = 0; row < model.rowCount(); ++row)
            costs << model.index(row, Cost).data().toString() + ' ' +
                         model.index(row, Date).data().toString();
        return costs;
    }
    // The combo box is editable and its list leaves out the profile being shown, so that name has
    // to be read from the edit text instead.
    static QStringList profilesOffered(const QWidget& window)
    {
        const auto& combo = control<QComboBox>(window, "profile");
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        return names;
    }
    /// "cost date" of each stored rate of the profile in that currency, by group.
    QStringList stored(qint64 profile, qint64 money = 1)
    {
        // Reads the table itself, so the result does not depend on what the window still holds in
        // memory.
        fb::Statement statement(otherTransaction());
        QStringList rates;
        statement.run("select GROUP_WORKS_ID, COST_0, DATE_0 from GROUP_WORKS_MONEY where PROFILE_ID=? and "
                      "MONEY_ID=? order by GROUP_WORKS_ID",
                      profile, money);
        while (statement.fetch()) {
            qint64 group = 0;
            double cost = 0;
            QDate date;
            statement.read(group, cost, date);
            // The cost is printed plainly here, "1400", whereas the grid shows "1 400,00".
            rates << QString("%1: %2 %3").arg(group).arg(cost).arg(FormatDate(date));
        }
        return rates;
    }

    // Rows count from 0 while the demonstration groups count from 1, so row 2 is group 3.
    static bool isChanged(const QWidget& window, int row)
    {
        return rates(window).recordAt(row)->GetRowState() != RowState::Unchanged;
    }
};

TEST_F(HourRates, SavesReopensAndAsksBeforeLeaving)
{
    QWidget& window = open();
    EXPECT_EQ(textOf(window, "profile"), "Независимые СТО (демо)");
    EXPECT_EQ(textOf(window, "currency"), "Российский рубль (RUB)");
    EXPECT_EQ(profilesOffered(window), QStringList{"Официальные дилеры (демо)"});
    EXPECT_EQ(gridRows(rates(window)).front(), "1||Кузовные и арматурные работы|1 400,00|01.09.2024");
    screenshot(window, "hour-rates");

    // Row 2 is group 3, which gets a new cost and keeps its date; row 3 is group 4, which gets a
    // new date and keeps its cost.
    editCell(rates(window), 2, Cost, "1350");
    editCell(rates(window), 3, Date, "02.10.2024");
    EXPECT_TRUE(isChanged(window, 2));
    EXPECT_FALSE(isChanged(window, 1));
    type(window, "profile", "Независимые СТО");
    typeKeys(*control<QComboBox>(window, "profile").lineEdit(), "\n"); // Enter saves
    EXPECT_FALSE(isChanged(window, 2));
    EXPECT_EQ(value<QString>("select NAME from GROUP_WORKS_PROFILES where ID=1"), "Независимые СТО");
    EXPECT_THAT(stored(1), ElementsAre("1: 1400 01.09.2024", "2: 1600 01.09.2024", "3: 1350 01.09.2024",
                                       "4: 1400 02.10.2024", "5: 1200 01.09.2024"));
    // Only the roubles of profile 1 were edited; its dollar rates and the other profile must stay
    // as they were.
    EXPECT_THAT(stored(1, 2), ElementsAre("1: 20 01.09.2024", "2: 25 01.09.2024", "3: 18 01.09.2024",
                                          "4: 20 01.09.2024", "5: 16 01.09.2024"));
    EXPECT_EQ(stored(2).at(2), "3: 2200 01.09.2024");

    // Leaving asks; Cancel stays, No drops the edit.
    editCell(rates(window), 0, Cost, "9999");
    // The answer has to be announced first, since the message appears while choose() is still
    // running.
    messages.expect(SaveChangesText, Cancel);
    choose(window, "currency", "Доллар США (USD)");
    // After Cancel the currency box must return to the old value, or it would disagree with the
    // rates still in the grid.
    EXPECT_EQ(textOf(window, "currency"), "Российский рубль (RUB)");
    EXPECT_TRUE(isChanged(window, 0));
    messages.expect(SaveChangesText, No);
    click(window, "close");
    settle();
    EXPECT_EQ(frame().editorWindow(Command::HourRates), nullptr);
    EXPECT_EQ(stored(1).front(), "1: 1400 01.09.2024");

    // A newly opened window shows that the name and rates come back from the database.
    QWidget& again = open();
    EXPECT_EQ(textOf(again, "profile"), "Независимые СТО");
    EXPECT_THAT(shown(again), ElementsAre("1 400,00 01.09.2024", "1 600,00 01.09.2024", "1 350,00 01.09.2024",
                                          "1 400,00 02.10.2024", "1 200,00 01.09.2024"));
    // Nothing has been edited since opening, so the profile changes without a question.
    choose(again, "profile", "Официальные дилеры (демо)");
    EXPECT_EQ(shown(again).front(), "2 300,00 01.09.2024");
    EXPECT_EQ(profilesOffered(again), QStringList{"Независимые СТО"});
    click(again, "close");
}

TEST_F(HourRates, ANewProfileIsNamedCheckedAndPricedAsTyped)
{
    // Takes the names with numbers 1 and 2, so the name proposed for a new profile has to be
    // number 3.
    execute("insert into GROUP_WORKS_PROFILES (ID, NAME) values (7, 'Профиль 1');"
            "insert into GROUP_WORKS_PROFILES (ID, NAME) values (8, 'Профиль 2')");
    QWidget& window = open();
    click(window, "newProfile");
    EXPECT_EQ(textOf(window, "profile"), "Профиль 3");
    EXPECT_THAT(shown(window), testing::Each("0,00 "));

    // Three ways to fill an empty price: a cost of 0 creates nothing, a date alone creates a price
    // of 0, and a cost alone is dated today.
    editCell(rates(window), 0, Cost, "0"); // no price
    editCell(rates(window), 1, Date, "15.03.2025");
    editCell(rates(window), 2, Cost, "1500");
    EXPECT_THAT(shown(window),
                ElementsAre("0,00 ", "0,00 15.03.2025", "1 500,00 " + kToday, "0,00 ", "0,00 "));
    EXPECT_FALSE(isChanged(window, 0));
    EXPECT_TRUE(isChanged(window, 1));

    // A blank name and one already in use are both refused. The count stays at 4: two
    // demonstration profiles and the two inserted above.
    for (const char* refused : {"  ", "Профиль 1"}) {
        type(window, "profile", refused);
        messages.expect("Сохранение невозможно!");
        click(window, "save");
    }
    EXPECT_EQ(count("GROUP_WORKS_PROFILES"), 4);

    type(window, "profile", "Кузовной цех");
    click(window, "save");
    const qint64 id = value("select ID from GROUP_WORKS_PROFILES where NAME='Кузовной цех'");
    // Groups 1, 4 and 5 were left without a price and get no row, while group 2 is stored with a
    // cost of 0 because it has a date.
    EXPECT_THAT(stored(id), ElementsAre("2: 0 15.03.2025", "3: 1500 " + kToday));

    // Leaving a new profile asks even when nothing was priced; No forgets it.
    click(window, "newProfile");
    // The number is free again, since the earlier new profile was saved under another name.
    EXPECT_EQ(textOf(window, "profile"), "Профиль 3");
    messages.expect(SaveChangesText, No);
    choose(window, "profile", "Профиль 2");
    EXPECT_EQ(textOf(window, "profile"), "Профиль 2");
    EXPECT_FALSE(profilesOffered(window).contains("Профиль 3"));

    // Renaming a saved profile asks too.
    type(window, "profile", "Профиль 22");
    messages.expect(SaveChangesText, No);
    choose(window, "profile", "Профиль 1");
    // The old name is still offered, so the typed one was dropped and not written.
    EXPECT_TRUE(profilesOffered(window).contains("Профиль 2"));
    EXPECT_EQ(count("GROUP_WORKS_PROFILES"), 5);
    click(window, "close");
}

TEST_F(HourRates, LeavingANewProfileForAnotherCurrencyShowsTheFirstProfileThere)
{
    QWidget& window = open();
    click(window, "newProfile");
    editCell(rates(window), 0, Cost, "35");
    messages.expect(SaveChangesText, No);
    choose(window, "currency", "Доллар США (USD)");
    // The unsaved profile is gone after No, so the window falls back to the first one, in the
    // currency just chosen.
    EXPECT_EQ(textOf(window, "profile"), "Независимые СТО (демо)");
    EXPECT_EQ(shown(window).front(), "20,00 01.09.2024");
    EXPECT_FALSE(isChanged(window, 0));

    // An edit in one profile stays out of the others.
    editCell(rates(window), 1, Cost, "26");
    messages.expect(SaveChangesText, Yes);
    choose(window, "profile", "Официальные дилеры (демо)");
    // The second profile has no dollar rates; the 26 just saved for the first must not show up
    // here.
    EXPECT_THAT(shown(window), testing::Each("0,00 "));
    click(window, "close");
    EXPECT_EQ(count("GROUP_WORKS_PROFILES"), 2);
    EXPECT_EQ(stored(1, 2).at(1), "2: 26 01.09.2024");
    EXPECT_TRUE(stored(2, 2).empty());
    // Five groups for each of three lists, profile 1 in two currencies and profile 2 in one: the
    // edit replaced a row and added none.
    EXPECT_EQ(count("GROUP_WORKS_MONEY"), 15);
}

TEST_F(HourRates, ARefusedSaveKeepsEverythingForAnotherTry)
{
    QWidget& window = open();
    click(window, "newProfile");
    editCell(rates(window), 4, Cost, "990");
    // Only the rates table refuses, although saving a new profile also writes to the profiles
    // table. The count of 2 below shows that the profile is not left behind without its rates.
    refuseWrites("GROUP_WORKS_MONEY");
    messages.expect(kRefusedWrite);
    click(window, "save");
    EXPECT_EQ(count("GROUP_WORKS_PROFILES"), 2);
    EXPECT_TRUE(isChanged(window, 4));

    // "Yes" with a refused save stays where it is.
    messages.expect(SaveChangesText, Yes);
    messages.expect(kRefusedWrite);
    click(window, "close");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(textOf(window, "profile"), "Профиль 1");

    allowWrites("GROUP_WORKS_MONEY");
    // The retry succeeds without typing anything again, because the failed save kept the rows
    // marked as edited.
    click(window, "save");
    const qint64 id = value("select ID from GROUP_WORKS_PROFILES where NAME='Профиль 1'");
    EXPECT_THAT(stored(id), ElementsAre("5: 990 " + kToday));

    // A new name and new rates are stored together, or neither is.
    editCell(rates(window), 4, Cost, "995");
    type(window, "profile", "Профиль 9");
    refuseWrites("GROUP_WORKS_MONEY");
    messages.expect(kRefusedWrite);
    // Enter in the grid saves just as the button does.
    typeKeys(rates(window), "\n");
    EXPECT_EQ(value<QString>(QString("select NAME from GROUP_WORKS_PROFILES where ID=%1").arg(id)),
              "Профиль 1");
    allowWrites("GROUP_WORKS_MONEY");
    typeKeys(rates(window), "\n");
    EXPECT_EQ(value<QString>(QString("select NAME from GROUP_WORKS_PROFILES where ID=%1").arg(id)),
              "Профиль 9");
    EXPECT_THAT(stored(id), ElementsAre("5: 995 " + kToday));
    click(window, "close");
}

TEST_F(HourRates, EachWriteOfASaveMayFailAndLeavesTheRatesAsTheyWereWithTheEditsShown)
{
    QWidget& window = open();
    click(window, "newProfile");
    type(window, "profile", "Профиль 9");
    editCell(rates(window), 4, Cost, "990");
    editCell(rates(window), 1, Cost, "870");
    const qint64 profiles = count("GROUP_WORKS_PROFILES");
    // The first function is the save to be refused, the second checks that the name and edits are
    // still shown. The count below must have grown by exactly one, so failed tries leave no extra
    // profiles.
    refuseEachWriteOf([&] { click(window, "save"); },
                      [&] {
                          EXPECT_EQ(textOf(window, "profile"), "Профиль 9");
                          EXPECT_TRUE(isChanged(window, 4));
                          // Only the beginning is compared, which leaves out the decimals and the
                          // date.
                          EXPECT_THAT(shown(window)[1].toStdString(), testing::StartsWith("870"));
                      });
    const qint64 id = value("select ID from GROUP_WORKS_PROFILES where NAME='Профиль 9'");
    EXPECT_EQ(count("GROUP_WORKS_PROFILES"), profiles + 1);
    EXPECT_THAT(stored(id), testing::IsSupersetOf({"2: 870 " + kToday, "5: 990 " + kToday}));
    click(window, "close");
}

TEST_F(HourRates, DeletesAProfileWithItsRates)
{
    QWidget& window = open();
    choose(window, "profile", "Официальные дилеры (демо)");
    // Deleting asks first; after No the profile is still there for the tries below.
    messages.expect("Текущий профиль будет удален.", No);
    click(window, "deleteProfile");
    // Here the profiles table refuses, so the deletion fails although the user agreed, and the
    // window must go on showing the profile.
    refuseWrites("GROUP_WORKS_PROFILES");
    messages.expect("Текущий профиль будет удален.", Yes);
    messages.expect(kRefusedWrite);
    click(window, "deleteProfile");
    EXPECT_EQ(textOf(window, "profile"), "Официальные дилеры (демо)");
    allowWrites("GROUP_WORKS_PROFILES");

    messages.expect("Текущий профиль будет удален.", Yes);
    click(window, "deleteProfile");
    EXPECT_EQ(textOf(window, "profile"), "Независимые СТО (демо)");
    EXPECT_TRUE(profilesOffered(window).isEmpty());
    EXPECT_EQ(count("GROUP_WORKS_MONEY where PROFILE_ID=2"), 0);
    // Of the 15 demonstration rates, the five of profile 2 are gone and the ten of profile 1
    // remain.
    EXPECT_EQ(count("GROUP_WORKS_MONEY"), 10);
    click(window, "close");
}

TEST_F(HourRates, AViewerChangesNothing)
{
    // Replaces the user connection made by the fixture's constructor, and has to come before the
    // window is opened.
    connectAs(AccessMode::Viewer);
    QWidget& window = open();
    EXPECT_FALSE(control(window, "save").isEnabled());
    // Typing and Enter are tried as well as the buttons, because the keyboard is a second way to
    // save. Closing then expects no question.
    editCell(rates(window), 0, Cost, "1");
    typeKeys(rates(window), "\n");
    EXPECT_FALSE(control(window, "newProfile").isEnabled());
    EXPECT_FALSE(control(window, "deleteProfile").isEnabled());
    click(window, "close");
    settle();
    EXPECT_EQ(frame().editorWindow(Command::HourRates), nullptr);
    EXPECT_EQ(count("GROUP_WORKS_PROFILES"), 2);
    EXPECT_EQ(stored(1).front(), "1: 1400 01.09.2024");
}

TEST_F(HourRates, SelectingHandsOverTheCostsShown)
{
    // Declared outside the lambdas, as it is assigned only when the modal call returns.
    std::optional<HourCosts> costs;
    inModalWindow([&] { costs = SelectHourCosts(2, &frame()); },
                  [&](QWidget& window) {
                      // The caller's currency, 2, is fixed here, since the costs are wanted in
                      // that one.
                      EXPECT_FALSE(control(window, "currency").isEnabled());
                      EXPECT_EQ(textOf(window, "currency"), "Доллар США (USD)");
                      EXPECT_EQ(textOf(window, "close"), "Отмена");
                      screenshot(window, "hour-rates-select");
                      editCell(rates(window), 0, Cost, "21,5");
                      // No refuses only the saving: the costs handed over still contain the typed
                      // 21,5, while the database keeps 20.
                      messages.expect(SaveChangesText, No);
                      click(window, "select");
                  });
    ASSERT_TRUE(costs);
    EXPECT_THAT(costs->byGroup, ElementsAre(std::pair(1, 21.5), std::pair(2, 25.0), std::pair(3, 18.0),
                                            std::pair(4, 20.0), std::pair(5, 16.0)));
    EXPECT_EQ(stored(1, 2).front(), "1: 20 01.09.2024");

    // In dollars the second profile has no rates.
    inModalWindow([&] { costs = SelectHourCosts(2, &frame()); },
                  [&](QWidget& window) {
                      choose(window, "profile", "Официальные дилеры (демо)");
                      click(window, "select");
                  });
    // An accepted choice without rates is a filled optional with an empty list, and costOf() then
    // gives 0. This differs from a cancelled choice, which leaves the optional empty.
    ASSERT_TRUE(costs);
    EXPECT_TRUE(costs->byGroup.empty());
    EXPECT_EQ(costs->costOf(1), 0);

    // Cancel hands over nothing and asks nothing.
    inModalWindow([&] { costs = SelectHourCosts(1, &frame()); },
                  [&](QWidget& window) {
                      // The edit is there to show that Cancel drops it without a question, unlike
                      // closing the ordinary window.
                      editCell(rates(window), 0, Cost, "1");
                      click(window, "close");
                  });
    EXPECT_FALSE(costs);

    // Currency 0 means none is chosen: the call shows a message and returns empty, so no modal
    // window is driven here.
    messages.expect("Выберите валюту расчета.");
    EXPECT_FALSE(SelectHourCosts(0, &frame()));
}

class HourRatesWithoutProfiles : public HourRates {
protected:
    // These contents hold no profiles, unlike the demonstration data used by the base fixture.
    HourRatesWithoutProfiles() : HourRates(Contents::Working) {}
};

TEST_F(HourRatesWithoutProfiles, OfferOnlyANewProfile)
{
    QWidget& window = open();
    EXPECT_EQ(rates(window).rowCount(), 0);
    EXPECT_EQ(rates(window).emptyText(), "Создайте новый профиль.");
    EXPECT_FALSE(control(window, "profile").isEnabled());
    EXPECT_FALSE(control(window, "currency").isEnabled());
    // With no profile there is nothing to save or ask about, so no message is announced for either
    // click.
    click(window, "save");
    click(window, "close");

    inModalWindow([&] { SelectHourCosts(1, &frame()); },
                  [&](QWidget& dialog) {
                      // Selecting without a profile only shows this message; the dialog stays open
                      // for the steps that follow.
                      messages.expect("Профиль не выбран.");
                      click(dialog, "select");
                      click(dialog, "newProfile");
                      editCell(rates(dialog), 0, Cost, "700");
                      // Yes saves the new profile before the costs are handed over, which the
                      // count after the dialog confirms.
                      messages.expect(SaveChangesText, Yes);
                      click(dialog, "select");
                  });
    EXPECT_EQ(count("GROUP_WORKS_PROFILES where NAME='Профиль 1'"), 1);
}

} // namespace
