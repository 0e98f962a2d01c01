/*
 * Works the price list of materials as a user does: prices typed into the grid for one currency at
 * a time, deletion marks, the search, and the save that writes prices and deletions together.
 * Edits and marks live in the grid until a save; changing the currency or closing with edits
 * pending asks a user first, and the answer is queued before that click. The helpers find a row by
 * the name in its text, while stored() reads the database, so the tests can tell what is shown
 * from what is kept. A reference to the window is good only until it is closed.
 */
#include "common/dates.h"
#include "common/numbers.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/window_thread_calls.h"

#include <QGroupBox>

namespace {

using enum MessageResult;
using testing::ElementsAre;

// The item indexes; the group's column is hidden, so a shown row starts with the status.
enum Column { Group, Status, Name, Description, Unit, Cost, Date };

constexpr auto kInUse = "Материал уже используется";
const QString kToday = FormatDate(QDate::currentDate());
constexpr qint64 kRouble = 1, kEuro = 3;

// The demonstration catalogue: 26 materials in 6 groups, none of the user's own, each priced in roubles and
// dollars on 01.09.2024 and none in euros.
class MaterialPrices : public ProgramTest {
protected:
    MaterialPrices() { connectAs(AccessMode::User); }

    // Not remembered by the fixture: a test keeps the reference itself and calls this again after
    // a close. Opening inside the test also leaves room to connect in another access mode first.
    QWidget& open() { return openFromRibbon(Command::MaterialPrices); }

    static CReportControl& materials(const QWidget& window)
    {
        return control<CReportControl>(window, "materials");
    }
    // Gives the index among all rows, group rows included, which is what the grid helpers take. A
    // row is matched by its whole name, and a missing one throws so that no test works on a wrong
    // row.
    static int rowOf(const QWidget& window, const QString& name)
    {
        const QStringList rows = gridRows(materials(window));
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].section('|', 1, 1) == name)
                return row;
        }
        throw std::runtime_error("no material " + name.toStdString());
    }
    /// "cost date" as the row shows them.
    static QString priceOf(const QWidget& window, const QString& name)
    {
        // Sections 4 and 5 of a row such as "|Эмаль базовая|...|Литр|3 680,00|01.09.2024" give "3
        // 680,00 01.09.2024". A price without a date gives "0,00 " with the space left at the end.
        return gridRows(materials(window)).at(rowOf(window, name)).section('|', 4, 5).replace('|', ' ');
    }
    static QStringList names(const QWidget& window)
    {
        QStringList names;
        // Group rows are kept whole, brackets included, so that a comparison checks the grouping
        // and the order too. Materials without a group stand under "[]".
        for (const QString& row : gridRows(materials(window)))
            names << (row.startsWith('[') ? row : row.section('|', 1, 1));
        return names;
    }
    static void editPrice(const QWidget& window, const QString& name, Column column, const QString& text)
    {
        editCell(materials(window), rowOf(window, name), column, text);
    }
    // The delete button depends on the focused row and acts on it, so the tests call this before
    // they look at the button or click it.
    static void focus(const QWidget& window, const QString& name)
    {
        clickCell(materials(window), rowOf(window, name), Name);
    }

    /// "COST_0 DATE_0" of the stored price, or "none".
    QString stored(qint64 material, qint64 money)
    {
        // Asks the database through another transaction, so edits that exist only in the grid do
        // not show up here.
        fb::Statement statement(otherTransaction());
        statement.run("select COST_0, DATE_0 from MAT_MONEY where MATERIALS_ID=? and MONEY_ID=?", material,
                      money);
        if (!statement.fetch())
            return "none";
        double cost = 0;
        QDate date;
        statement.read(cost, date);
        // Formats the cost as the grid does, with two decimals and grouped thousands, so the
        // result compares directly with priceOf().
        return FormatNumber(cost, 2) + ' ' + FormatDate(date);
    }
    qint64 idOf(const QString& name) { return value("select ID from MATERIALS where NAME='" + name + "'"); }

    /// Makes a material of the user's own in litres through the editor, in the window's currency.
    void create(const QWidget& window, const QString& name, const QString& cost = "0")
    {
        // The editor stores the material at once, without a save of the list. That is why idOf()
        // finds the new material straight after this.
        inModalWindow([&] { click(window, "add"); },
                      [&](QWidget& editor) {
                          type(editor, "name", name);
                          choose(editor, "unit", "Литр");
                          type(editor, "cost", cost);
                          click(editor, "save");
                      });
    }

    /// A save to come of a cost and a date edited and of a new material "Воск" deleted; returns its ID.
    qint64 editPricesAndDeleteWax(QWidget& window)
    {
        // The new material is already stored when its deletion is marked, while the two price
        // edits and the mark wait in the grid. The ID is taken now, as the name no longer leads to
        // it once the deletion is saved.
        create(window, "Воск", "100");
        const qint64 wax = idOf("Воск");
        editPrice(window, "Эмаль базовая", Cost, "4000");
        editPrice(window, "Лак акриловый", Date, "03.09.2024");
        focus(window, "Воск");
        click(window, "delete");
        return wax;
    }
};

TEST_F(MaterialPrices, ListsByGroupAndSavesPricesOfEveryCurrency)
{
    QWidget& window = open();
    EXPECT_EQ(textOf(window, "currency"), "Российский рубль (RUB)");
    EXPECT_EQ(control<QGroupBox>(window, "list").title(), "Список материалов (всего: 26)");
    const QStringList shown = names(window);
    // The names come with the group rows between them: 26 materials and 6 groups make 32 rows.
    EXPECT_EQ(shown.size(), 26 + 6);
    EXPECT_EQ(shown.mid(0, 2), QStringList({"[Грунты и шпатлёвки]", "Грунт антикоррозионный"}));
    EXPECT_EQ(gridRows(materials(window)).at(rowOf(window, "Эмаль базовая")),
              "|Эмаль базовая|Базовое покрытие под лак, два слоя|Литр|3 680,00|01.09.2024");
    screenshot(window, "material-prices");

    // A dated price keeps its date.
    editPrice(window, "Эмаль базовая", Cost, "3 750,5");
    // Typing only marks the row as changed; the database has the old price until the save.
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Эмаль базовая"))->GetRowState(), RowState::Changed);
    click(window, "save");
    EXPECT_EQ(stored(1, kRouble), "3 750,50 01.09.2024");

    // No material has a price in euros: a cost makes one dated today, a date one of 0, and a cost of 0 none.
    choose(window, "currency", "Евро (EUR)");
    // The space at the end is the empty date of a price that does not exist.
    EXPECT_EQ(priceOf(window, "Лак акриловый"), "0,00 ");
    editPrice(window, "Лак акриловый", Cost, "25");
    editPrice(window, "Отвердитель", Date, "02.09.2024");
    editPrice(window, "Разбавитель", Cost, "0");
    // Today's date is put in when the cost is typed, before anything is saved.
    EXPECT_EQ(priceOf(window, "Лак акриловый"), "25,00 " + kToday);
    // Cancel keeps the euro edits and puts the currency box back to euros, so the second attempt
    // with Yes still has them to store.
    messages.expect(SaveChangesText, Cancel);
    choose(window, "currency", "Доллар США (USD)");
    EXPECT_EQ(textOf(window, "currency"), "Евро (EUR)");
    messages.expect(SaveChangesText, Yes);
    choose(window, "currency", "Доллар США (USD)");
    EXPECT_EQ(stored(3, kEuro), "25,00 " + kToday);
    EXPECT_EQ(stored(4, kEuro), "0,00 02.09.2024");
    // A cost of 0 typed where there is no date makes no row, unlike the date typed above, which
    // alone makes a price of 0.
    EXPECT_EQ(stored(10, kEuro), "none");
    // The dollar price happens to equal the euro cost just typed, so only the date tells them
    // apart: 01.09.2024 is the catalogue's, today would be the euro row.
    EXPECT_EQ(priceOf(window, "Лак акриловый"), "25,00 01.09.2024");

    // Saved again, a price first stored by the last save is updated, not inserted twice.
    choose(window, "currency", "Евро (EUR)");
    editPrice(window, "Лак акриловый", Cost, "26");
    click(window, "save");
    EXPECT_EQ(stored(3, kEuro), "26,00 " + kToday);

    // "No" forgets the edits; closing asks too.
    editPrice(window, "Лак акриловый", Cost, "99");
    messages.expect(SaveChangesText, No);
    choose(window, "currency", "Российский рубль (RUB)");
    editPrice(window, "Эмаль базовая", Cost, "1");
    messages.expect(SaveChangesText, No);
    click(window, "close");
    // Lets the closing finish before the frame is asked for the window and the database for the
    // prices.
    settle();
    EXPECT_EQ(frame().editorWindow(Command::MaterialPrices), nullptr);
    EXPECT_EQ(stored(3, kEuro), "26,00 " + kToday);
    EXPECT_EQ(stored(1, kRouble), "3 750,50 01.09.2024");

    // A newly opened window reads the prices again, so neither the 99 nor the 1 that was answered
    // with No may appear.
    QWidget& again = open();
    EXPECT_EQ(priceOf(again, "Эмаль базовая"), "3 750,50 01.09.2024");
    choose(again, "currency", "Евро (EUR)");
    EXPECT_EQ(priceOf(again, "Лак акриловый"), "26,00 " + kToday);
    EXPECT_EQ(priceOf(again, "Отвердитель"), "0,00 02.09.2024");
    click(again, "close");
}

TEST_F(MaterialPrices, SearchesAndDeletesOnlyTheUsersOwnMaterialsThatNothingUses)
{
    QWidget& window = open();
    // Matches names in any letter case and as a part of the name. The description typed next
    // narrows the result further, as both conditions have to hold.
    type(window, "name", "ЭМАЛЬ");
    click(window, "search");
    EXPECT_THAT(names(window), ElementsAre("[Эмали и лаки]", "Эмаль акриловая", "Эмаль базовая"));
    type(window, "description", "лак");
    click(window, "search");
    EXPECT_THAT(names(window), ElementsAre("[Эмали и лаки]", "Эмаль базовая"));
    type(window, "name", "нет такого");
    click(window, "search");
    EXPECT_TRUE(names(window).isEmpty());
    // The title counts all materials and not those found, so it still says 26 above an empty list.
    EXPECT_EQ(control<QGroupBox>(window, "list").title(), "Список материалов (всего: 26)");

    // A new material is shown whatever the search, without a group.
    create(window, "Полироль", "150");
    // The search for "нет такого" is still in force and would hide the material; the list shows it
    // all the same.
    EXPECT_THAT(names(window), ElementsAre("[]", "Полироль"));
    EXPECT_EQ(control<QGroupBox>(window, "list").title(), "Список материалов (всего: 27)");
    create(window, "Воск");
    const qint64 polish = idOf("Полироль"), wax = idOf("Воск");

    type(window, "name", "");
    type(window, "description", "");
    click(window, "search");
    focus(window, "Эмаль базовая");
    // The button is off for a material of the catalogue and on for one of the user's own.
    EXPECT_FALSE(control(window, "delete").isEnabled());
    focus(window, "Воск");
    // Stops the test here if the button is off, since the clicks on it below would then do
    // nothing.
    ASSERT_TRUE(control(window, "delete").isEnabled());

    // In use by an operation, it cannot be deleted.
    execute(
        QString(
            "insert into MAT_OPER (KOMPLEX_ID, MOD_MOD_ID, MATERIALS_ID, QUANTITY) values (1005, 1, %1, 1)")
            .arg(wax));
    // The reference is found when delete is clicked and not at the save, so the row is left
    // without a mark.
    messages.expect(kInUse);
    click(window, "delete");
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Воск"))->GetRowState(), RowState::Unchanged);

    focus(window, "Полироль");
    {
        // Counts only while it is in scope, so the block keeps the count to this one click. On a
        // failure the places of the calls are printed.
        const WindowThreadCalls calls; // the trial deletion asks the server on the worker
        click(window, "delete");
        EXPECT_EQ(calls.count(), 0) << calls.where().join('\n').toStdString();
    }
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Полироль"))->GetRowState(), RowState::Deleted);
    // No drops the pending mark without touching the database: the material is still there,
    // unchanged, in the other currency.
    messages.expect(SaveChangesText, No);
    choose(window, "currency", "Доллар США (USD)");
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Полироль"))->GetRowState(), RowState::Unchanged);

    focus(window, "Полироль");
    click(window, "delete");
    click(window, "save");
    EXPECT_EQ(count(QString("MATERIALS where ID=%1").arg(polish)), 0);
    // The material was created with a cost of 150, so there was a price to go with it. The 27
    // below are the catalogue's 26 and "Воск".
    EXPECT_EQ(count(QString("MAT_MONEY where MATERIALS_ID=%1").arg(polish)), 0);
    EXPECT_EQ(control<QGroupBox>(window, "list").title(), "Список материалов (всего: 27)");
    EXPECT_FALSE(names(window).contains("Полироль"));
    click(window, "close");
}

TEST_F(MaterialPrices, AnEditTakesBackADeletionAndStoresAPriceThatWasNeverStored)
{
    QWidget& window = open();
    create(window, "Воск"); // no price in roubles, so none in euros either
    const qint64 wax = idOf("Воск");
    choose(window, "currency", "Евро (EUR)");

    // Priced, marked deleted, priced again: the price is new to the database.
    editPrice(window, "Воск", Cost, "12");
    focus(window, "Воск");
    click(window, "delete");
    editPrice(window, "Воск", Cost, "13");
    // Only the mark has to be gone; the test leaves open which other state the row takes.
    EXPECT_NE(materials(window).recordAt(rowOf(window, "Воск"))->GetRowState(), RowState::Deleted);
    click(window, "save");
    // No euro row exists yet, so the save has to insert one. An update would find no row to change
    // and stored() would give "none".
    EXPECT_EQ(stored(wax, kEuro), "13,00 " + kToday);

    // Typing the same price again takes nothing back.
    focus(window, "Воск");
    click(window, "delete");
    // The save above stored 13, so this typing changes no value. An edit takes a deletion back
    // only when it alters the price, and the next save therefore deletes the material.
    editPrice(window, "Воск", Cost, "13");
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Воск"))->GetRowState(), RowState::Deleted);
    click(window, "save");
    EXPECT_EQ(count(QString("MATERIALS where ID=%1").arg(wax)), 0);
    click(window, "close");
}

TEST_F(MaterialPrices, ARefusedSaveStoresNothingAndKeepsTheEditsForARetry)
{
    QWidget& window = open();
    const qint64 wax = editPricesAndDeleteWax(window);

    // The prices are written before the deletion, which is refused.
    refuseWrites("MATERIALS");
    messages.expect(kRefusedWrite);
    click(window, "save");
    // The old prices show that writes already made by the same save were undone when the deletion
    // failed.
    EXPECT_EQ(stored(1, kRouble), "3 680,00 01.09.2024");
    EXPECT_EQ(stored(3, kRouble), "2 300,00 01.09.2024");
    EXPECT_EQ(count(QString("MATERIALS where ID=%1").arg(wax)), 1);
    // The grid keeps both the typed price and the mark, so the retry below is just a second click
    // on save.
    EXPECT_EQ(priceOf(window, "Эмаль базовая"), "4 000,00 01.09.2024");
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Воск"))->GetRowState(), RowState::Deleted);

    allowWrites("MATERIALS");
    click(window, "save");
    EXPECT_EQ(stored(1, kRouble), "4 000,00 01.09.2024");
    EXPECT_EQ(stored(3, kRouble), "2 300,00 03.09.2024");
    EXPECT_EQ(count(QString("MATERIALS where ID=%1").arg(wax)), 0);
    // After a save that went through, the row counts as stored and closing has nothing to ask.
    EXPECT_EQ(materials(window).recordAt(rowOf(window, "Эмаль базовая"))->GetRowState(), RowState::Unchanged);
    click(window, "close");
}

TEST_F(MaterialPrices, EachWriteOfASaveMayFailAndLeavesThePricesAsTheyWereWithTheEditsShown)
{
    QWidget& window = open();
    const qint64 wax = editPricesAndDeleteWax(window);

    // The first callable is the save to repeat and the second checks the window after a refusal.
    // The checks that follow expect everything stored, so the run has to end with a save that goes
    // through.
    refuseEachWriteOf([&] { click(window, "save"); },
                      [&] {
                          EXPECT_EQ(priceOf(window, "Эмаль базовая"), "4 000,00 01.09.2024");
                          EXPECT_EQ(priceOf(window, "Лак акриловый"), "2 300,00 03.09.2024");
                          EXPECT_EQ(materials(window).recordAt(rowOf(window, "Воск"))->GetRowState(),
                                    RowState::Deleted);
                      });
    EXPECT_EQ(stored(1, kRouble), "4 000,00 01.09.2024");
    EXPECT_EQ(stored(3, kRouble), "2 300,00 03.09.2024");
    EXPECT_EQ(count(QString("MATERIALS where ID=%1").arg(wax)), 0);
    click(window, "close");
}

TEST_F(MaterialPrices, AViewerTypesButSavesNothing)
{
    // Has to come before open(), as the window is built for the access mode in force.
    connectAs(AccessMode::Viewer);
    QWidget& window = open();
    EXPECT_FALSE(control(window, "save").isEnabled());
    editPrice(window, "Эмаль базовая", Cost, "1");
    // Ends the typing in the cell, so the edit is complete when the currency changes.
    typeKeys(materials(window), "\n");
    // No answer is queued here or at the close: a viewer's edits are dropped without a question,
    // as there is nothing a viewer could save.
    choose(window, "currency", "Евро (EUR)");
    editPrice(window, "Лак акриловый", Cost, "2");
    click(window, "close");
    settle();
    EXPECT_EQ(frame().editorWindow(Command::MaterialPrices), nullptr);
    EXPECT_EQ(stored(1, kRouble), "3 680,00 01.09.2024");
    EXPECT_EQ(stored(3, kEuro), "none");
}

} // namespace
