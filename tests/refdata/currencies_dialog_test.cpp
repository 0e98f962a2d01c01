// "Валюты": currencies edited where other windows see them, and the rates of one currency on one day.

#include "db/caches.h"
#include "shared/grid/report_control.h"
#include "shared/task_dialog.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QPushButton>
#include <QTest>

namespace {

using enum MessageResult;
using testing::ElementsAre;

// Expected when the dollar is deleted in the tests below.
constexpr auto kInUse = "Эта валюта уже используется, поэтому не может быть удалена.";
const QDate kDay(2025, 3, 10); // the demonstration data has no rates on it

// Starts at 1 because column 0 is the cell before the first "|" in the rows that gridRows returns.
enum CurrencyColumn { Name = 1, ShortName, Symbol };
// The rates grid has its own columns: in "|Доллар США|1 USD =|92,000" the rate is cell 3, counted
// from 0.
constexpr int kRate = 3;

class Currencies : public ProgramTest {
protected:
    Currencies() { connectAs(AccessMode::User); }

    /// The dialog of the ribbon, on the rouble and today.
    void inDialog(const std::function<void(QWidget&)>& use)
    {
        inModalWindow([&] { clickRibbon(Command::Currencies); }, use);
    }

    static CReportControl& currencies(QWidget& dialog)
    {
        return control<CReportControl>(dialog, "currencies");
    }
    static CReportControl& rates(QWidget& dialog) { return control<CReportControl>(dialog, "rates"); }

    /// As a person leaves the field for the next one.
    static void chooseDay(QWidget& dialog, QDate day)
    {
        type(dialog, "day", day.toString("dd.MM.yyyy"));
        QTest::keyClick(&control(dialog, "day"), Qt::Key_Tab);
        settle();
    }

    // The rate in roubles of the quoted currency on that day, or -1 when none is stored, so that
    // an absent rate differs from a stored 0. More than one row for the same pair and day fails
    // the test.
    double storedRate(qint64 quoted, QDate day)
    {
        const auto rates = column<double>(
            QString("select CURS from CURS_MONEY where MONEY_ID=1 and CURS_MONEY_ID=%1 and CURS_DATE='%2'")
                .arg(quoted)
                .arg(day.toString(Qt::ISODate)));
        EXPECT_LE(rates.size(), 1u);
        return rates.empty() ? -1 : rates.front();
    }
};

TEST_F(Currencies, RatesAreEnteredForTheirOwnDay)
{
    inDialog([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Валюты");
        EXPECT_THAT(gridRows(currencies(dialog)),
                    ElementsAre("|Российский рубль|руб.|RUB|рубль|рубля|рублей|копейка|копейки|копеек",
                                "|Доллар США|$|USD|доллар|доллара|долларов|цент|цента|центов",
                                "|Евро|€|EUR|евро|евро|евро|цент|цента|центов"));
        EXPECT_EQ(textOf(dialog, "currency"), "Российский рубль (RUB)");
        EXPECT_EQ(textOf(dialog, "ratesCaption"),
                  QString("Курсы валют на %1 г.").arg(QDate::currentDate().toString("dd.MM.yyyy")));
        EXPECT_THAT(gridRows(rates(dialog)),
                    ElementsAre("|Доллар США|1 USD =|92,000", "|Евро|1 EUR =|102,000"));
        screenshot(dialog, "currencies");

        chooseDay(dialog, kDay);
        EXPECT_EQ(textOf(dialog, "ratesCaption"), "Курсы валют на 10.03.2025 г.");
        editCell(rates(dialog), 1, kRate, "0"); // a zero in a rate never entered changes nothing
        // Moving to another day and back asks nothing, which shows that the typed zero did not
        // count as an edit.
        chooseDay(dialog, kDay.addDays(1));
        chooseDay(dialog, kDay);
        editCell(rates(dialog), 0, kRate, "75");

        // The day would change while the rate of 75 is unsaved. Cancel puts the old day back into
        // the field, stores nothing and keeps the edit in the grid.
        messages.expect(SaveChangesText, Cancel);
        type(dialog, "day", "11.03.2025\n"); // Enter takes the day, and saves nothing unasked
        EXPECT_EQ(textOf(dialog, "day"), "10.03.2025");
        EXPECT_EQ(storedRate(2, kDay), -1);
        EXPECT_EQ(gridRows(rates(dialog))[0], "|Доллар США|1 USD =|75,000");

        // Yes stores the rate under the day being left, 10 March, and only then shows the 11th,
        // which has no rates.
        messages.expect(SaveChangesText, Yes);
        chooseDay(dialog, kDay.addDays(1));
        EXPECT_EQ(storedRate(2, kDay), 75);
        // Only the dollar has a row: the euro's untouched zero is not written.
        EXPECT_EQ(count("CURS_MONEY where CURS_DATE='2025-03-10'"), 1);
        EXPECT_THAT(gridRows(rates(dialog)), ElementsAre("|Доллар США|1 USD =|0,000", "|Евро|1 EUR =|0,000"));

        chooseDay(dialog, kDay);
        editCell(rates(dialog), 0, kRate, "80,5");
        click(dialog, "save");
        EXPECT_EQ(storedRate(2, kDay), 80.5); // replaced, not added

        // Rates are kept per base currency, so the rouble's 80,5 does not appear here, and nothing
        // is asked because it is already saved.
        choose(dialog, "currency", "Доллар США (USD)");
        EXPECT_EQ(rates(dialog).column(kRate).caption, "Курс, USD");
        EXPECT_THAT(gridRows(rates(dialog)),
                    ElementsAre("|Российский рубль|1 RUB =|0,000", "|Евро|1 EUR =|0,000"));
        click(dialog, "close");
    });
}

TEST_F(Currencies, CancelToTheQuestionOfEnterInTheDayStoresNothingAndKeepsTheRate)
{
    inDialog([&](QWidget& dialog) {
        settle(); // the focus that the dialog takes on opening
        chooseDay(dialog, kDay);
        ASSERT_EQ(textOf(dialog, "ratesCaption"), "Курсы валют на 10.03.2025 г.");
        editCell(rates(dialog), 0, kRate, "95");
        {
            // The question in a window of its own, which takes the focus while it is open, as the user sees
            // it.
            const DialogPresenter asked;
            // Enter in the field raises the question, so typing does not return until the
            // question's window has been answered.
            inModalWindow([&] { type(dialog, "day", "11.03.2025\n"); },
                          [](QWidget& question) {
                              // The button is found by its caption, as this question is a real
                              // window and not an answer prepared through messages.
                              for (auto* button : question.findChildren<QPushButton*>()) {
                                  if (button->text() == "Отмена")
                                      button->click();
                              }
                          });
        }
        // Lets the events left by the closed question and the returning focus run, so that a late
        // reaction to them would show in the checks below.
        settle();
        EXPECT_EQ(textOf(dialog, "day"), "10.03.2025");
        EXPECT_EQ(storedRate(2, kDay), -1);
        EXPECT_EQ(gridRows(rates(dialog))[0], "|Доллар США|1 USD =|95,000");
        // The row still counts as edited, so closing the dialog asks once more; No then drops the
        // rate.
        EXPECT_EQ(rates(dialog).recordAt(0)->GetRowState(), RowState::Changed);

        messages.expect(SaveChangesText, No);
        click(dialog, "close");
    });
    EXPECT_EQ(storedRate(2, kDay), -1);
}

TEST_F(Currencies, ASaveIsWholeOrNothing)
{
    inDialog([&](QWidget& dialog) {
        click(dialog, "add");
        CReportControl& grid = currencies(dialog);
        // Row 3 is the added currency, after the three stored ones; the rate edited below belongs
        // to the euro, which is row 1 because the rouble is not listed among its own rates.
        editCell(grid, 3, Name, "Юань");
        editCell(grid, 3, ShortName, "юан.");
        editCell(grid, 3, Symbol, "CNY");
        chooseDay(dialog, kDay);
        editCell(rates(dialog), 1, kRate, "98");

        // Only the currency table refuses, so the rate's write goes through first and has to be
        // rolled back with the rest.
        refuseWrites("MONEY");
        messages.expect(kRefusedWrite);
        click(dialog, "save");
        EXPECT_EQ(storedRate(3, kDay), -1); // written before the currency, and undone with it
        EXPECT_EQ(count("MONEY"), 3);
        EXPECT_EQ(gridRows(grid)[3], "|Юань|юан.|CNY||||||");
        // Still New after the failure; as an unchanged row it would be skipped by the next save.
        EXPECT_EQ(MoneyCache[3].RowState, RowState::New);

        allowWrites("MONEY");
        click(dialog, "save");
        // The saved row in the cache carries the same ID as the database row, and the new currency
        // can now be quoted among the rates.
        EXPECT_EQ(value("select ID from MONEY where NAME='Юань' and SHORT_NAME='юан.' and SYMBOL='CNY'"),
                  MoneyCache[3].ID);
        EXPECT_EQ(storedRate(3, kDay), 98);
        EXPECT_EQ(gridRows(rates(dialog)).last(), "|Юань|1 CNY =|0,000");
        EXPECT_EQ(textOf(dialog, "currency"), "Российский рубль (RUB)");

        // The dollar is in use, so its deletion is refused at once and its state stays Unchanged.
        // The yuan is not: it is marked Deleted and leaves the table only when the closing
        // question is answered with Yes.
        grid.focusRow(1);
        messages.expect(kInUse);
        click(dialog, "delete");
        grid.focusRow(3);
        click(dialog, "delete");
        EXPECT_THAT(
            valuesOf(MoneyCache, &__MONEY::RowState),
            ElementsAre(RowState::Unchanged, RowState::Unchanged, RowState::Unchanged, RowState::Deleted));
        messages.expect(SaveChangesText, Yes);
        click(dialog, "close");
    });
    EXPECT_EQ(count("MONEY"), 3);
}

TEST_F(Currencies, EachWriteOfASaveMayFailAndLeavesTheCurrenciesAsTheyWereWithTheEditsShown)
{
    inDialog([&](QWidget& dialog) {
        CReportControl& grid = currencies(dialog);
        click(dialog, "add");
        editCell(grid, 3, Name, "Юань");
        editCell(grid, 3, ShortName, "юан.");
        editCell(grid, 3, Symbol, "CNY");
        // With this the save covers both kinds of change in both grids: a new and an altered
        // currency, and two rates.
        editCell(grid, 2, ShortName, "евр.");
        chooseDay(dialog, kDay);
        editCell(rates(dialog), 0, kRate, "77");
        editCell(rates(dialog), 1, kRate, "98");

        // After a refusal the edits must still be on screen and the yuan still New, so that the
        // same click can be repeated until the save succeeds; the checks below find all four edits
        // stored.
        refuseEachWriteOf([&] { click(dialog, "save"); },
                          [&] {
                              EXPECT_EQ(gridRows(grid)[3], "|Юань|юан.|CNY||||||");
                              EXPECT_THAT(gridRows(grid)[2].toStdString(),
                                          testing::StartsWith("|Евро|евр.|EUR"));
                              EXPECT_EQ(MoneyCache[3].RowState, RowState::New);
                              EXPECT_EQ(gridRows(rates(dialog))[0], "|Доллар США|1 USD =|77,000");
                          });
        EXPECT_EQ(count("MONEY where NAME='Юань' and SHORT_NAME='юан.' and SYMBOL='CNY'"), 1);
        EXPECT_EQ(count("MONEY where ID=3 and SHORT_NAME='евр.'"), 1);
        EXPECT_EQ(storedRate(2, kDay), 77);
        EXPECT_EQ(storedRate(3, kDay), 98);
        click(dialog, "close");
    });
}

TEST_F(Currencies, ACurrencyAddedAndDeletedBeforeSavingTouchesNothing)
{
    // With the table refusing writes, an attempt to store the short-lived currency could not pass
    // unnoticed.
    refuseWrites("MONEY");
    inDialog([&](QWidget& dialog) {
        click(dialog, "add");
        editCell(currencies(dialog), 3, Name, "Юань");
        // A currency never saved is removed at once instead of being marked, so three rows are
        // left and there is nothing to ask about.
        click(dialog, "delete");
        EXPECT_EQ(gridRows(currencies(dialog)).size(), 3);
        click(dialog, "close"); // nothing is asked
    });
}

TEST_F(Currencies, NoPutsBackWhatOtherWindowsSee)
{
    // Stands for another window that uses the cache; it outlives the dialog, so the cache can
    // still be examined after the dialog closes.
    const CacheLease otherWindow = AcquireMoneyCache();
    inDialog([&](QWidget& dialog) {
        editCell(currencies(dialog), 1, Name, "Доллар!");
        click(dialog, "add");
        // Edits go straight into the shared cache: the new name and the fourth row are visible
        // there before any save.
        EXPECT_EQ(GetMoneyText(2, MoneyText::Name), "Доллар!");
        EXPECT_EQ(MoneyCache.size(), 4);

        // Cancel keeps the dialog open with its edits, which is why it can be closed a second
        // time.
        messages.expect(SaveChangesText, Cancel);
        click(dialog, "close");
        messages.expect(SaveChangesText, No);
        click(dialog, "close");
    });
    // No undoes both edits in the cache, the changed name and the added row, and leaves no row
    // marked as changed.
    EXPECT_EQ(GetMoneyText(2, MoneyText::Name), "Доллар США");
    EXPECT_EQ(MoneyCache.size(), 3);
    EXPECT_FALSE(MoneyCache.HasChangedRows());

    // Opened again to save: an edit left behind in the cache would reach the database now.
    inDialog([&](QWidget& dialog) {
        click(dialog, "save"); // no later save writes what was refused
        click(dialog, "close");
    });
    EXPECT_EQ(count("MONEY where NAME='Доллар США'"), 1);
}

TEST_F(Currencies, AViewerLooksAndStoresNothing)
{
    // Replaces the constructor's connection as a user; the same dialog must now refuse edits in
    // both grids.
    connectAs(AccessMode::Viewer);
    inDialog([&](QWidget& dialog) {
        for (const char* name : {"save", "add", "delete"})
            EXPECT_FALSE(control(dialog, name).isEnabled()) << name;
        EXPECT_THROW(editCell(rates(dialog), 0, kRate, "1"), std::runtime_error);
        EXPECT_THROW(editCell(currencies(dialog), 0, Name, "Рубль"), std::runtime_error);
        // Choosing a day is still allowed, since it only reads.
        chooseDay(dialog, kDay);
        // Here the row has no empty first cell, unlike the rows that a user sees above.
        EXPECT_EQ(gridRows(rates(dialog))[0], "Доллар США|1 USD =|0,000");
        click(dialog, "close");
    });
}

} // namespace
