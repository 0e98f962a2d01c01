/*
 * Opens the settings window from the ribbon under several access modes and checks what saving
 * changes and what it must leave alone. A test logs in, queues the messages it expects, works the
 * window's controls, and then reads the SETTINGS table back, in places beside the program's own
 * getters. inModalWindow takes the click that opens the window first and the steps to take inside
 * it second. An expectation has to be queued before the click that brings its message, with
 * verify() after that click.
 */
#include "admin/database_contents.h"
#include "db/settings.h"
#include "documents/calculation_item.h"
#include "platform/folders.h"
#include "support/program/program_test.h"

#include <QCheckBox>
#include <QDir>

namespace {

using Settings = ProgramTest;

TEST_F(Settings, AreForAdministratorsAndReachTheNextCalculation)
{
    connectAs(AccessMode::User);
    messages.expect("Эта функция доступна только Администраторам.");
    clickRibbon(Command::Settings);
    messages.verify();

    connectAs(AccessMode::Admin);
    const QString folder = scratchPath("Отчеты/новые");
    inModalWindow([&] { clickRibbon(Command::Settings); },
                  [&](QWidget& dialog) {
                      screenshot(dialog, "settings");
                      EXPECT_EQ(textOf(dialog, "money"), "Российский рубль (RUB)");
                      type(dialog, "koefParts", "1,0375"); // a fourth decimal is more than the field keeps
                      // The field keeps one decimal, so 2,57 is stored as 2.5; rounding would have
                      // made it 2.6.
                      type(dialog, "smallParts", "2,57");
                      choose(dialog, "method", "Постановление №361");
                      control<QCheckBox>(dialog, "useDopMats").setChecked(false);
                      // Clearing the box sets the percentage to zero and disables its field, which
                      // is why KOEF_DOP_MATS is read back as 0 below.
                      EXPECT_EQ(textOf(dialog, "dopMats"), "0,0");
                      EXPECT_FALSE(control(dialog, "dopMats").isEnabled());
                      type(dialog, "reportsFolder", QDir::toNativeSeparators(folder));

                      // The first save fails in the database. The getters must then still give the
                      // old coefficient and the old folder, or the program would calculate with
                      // values that were never stored.
                      refuseWrites("SETTINGS");
                      messages.expect(kRefusedWrite);
                      click(dialog, "save");
                      messages.verify();
                      EXPECT_NE(GetSettingsKoefParts(), 1.037)
                          << "the cached row changes after the write only";
                      EXPECT_NE(GetReportsFolder(), folder);

                      // Nothing is typed again before the second save, so the values stored below
                      // also show that the window kept its input through the failed one.
                      allowWrites("SETTINGS");
                      click(dialog, "save");
                      EXPECT_TRUE(dialog.isVisible());
                      click(dialog, "close");
                  });
    // These are read by SQL and not through the getters, so that a changed cache cannot pass for a
    // stored row.
    EXPECT_EQ(value<double>("select KOEF_PARTS from SETTINGS"), 1.037);
    EXPECT_EQ(value<double>("select KOEF_SMALL_PARTS from SETTINGS"), 2.5) << "cut, not rounded";
    EXPECT_EQ(value<double>("select KOEF_DOP_MATS from SETTINGS"), 0);
    EXPECT_EQ(value<int>("select METODIK from SETTINGS"), 1);
    EXPECT_EQ(GetReportsFolder(), folder);
    // The test does not make this folder itself, so the program has to, including its parent.
    EXPECT_TRUE(QDir(folder).exists());

    // A new calculation takes over the saved coefficients in the same session, without another
    // login.
    CConclCardItem calculation;
    calculation.NewRecord();
    EXPECT_EQ(calculation.record.concl.K_UNITS, 1.037);
    EXPECT_EQ(calculation.record.concl.K_SMALL_PARTS, 2.5);
    EXPECT_EQ(calculation.record.concl.K_DOP_MATS, 0);
}

TEST_F(Settings, AValueOutsideItsRangeIsRefusedInItsFieldAndNothingIsStored)
{
    connectAs(AccessMode::Admin);
    // A copy of the table from before the first attempt; after each refusal the table must still
    // equal it, so a partly stored row would be noticed too.
    const auto before = contentsOf(databasePath).at("SETTINGS");
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"koefParts", "-1", "Региональный коэффициент к ценам на детали не может быть равен -1."},
        {"koefParts", "0", "Региональный коэффициент к ценам на детали не может быть равен 0."},
        {"koefMats", "10,5", "Региональный коэффициент к ценам на материалы не может быть равен 10,5."},
        {"smallParts", "150", "Процент на мелкие детали не может быть равен 150."},
        {"dopMats", "-2,5", "Процент на сопутствующие материалы не может быть равен -2,5."},
    };
    inModalWindow([&] { clickRibbon(Command::Settings); },
                  [&](QWidget& dialog) {
                      for (const Case& test : cases) {
                          SCOPED_TRACE(test.field + std::string(" ") + test.typed);
                          // A percentage field is disabled while its box is clear, so both boxes
                          // are ticked before a case types into one.
                          control<QCheckBox>(dialog, "useSmallParts").setChecked(true);
                          control<QCheckBox>(dialog, "useDopMats").setChecked(true);
                          type(dialog, test.field, test.typed);
                          messages.expect(test.message);
                          click(dialog, "save");
                          messages.verify();
                          EXPECT_TRUE(control(dialog, test.field).hasFocus());
                          EXPECT_EQ(contentsOf(databasePath).at("SETTINGS"), before);
                          if (std::string(test.field) == "smallParts")
                              screenshot(dialog, "settings-refused");
                          // All cases share one open window. A valid value is put back so that the
                          // next save is refused for its own field and not for this one.
                          type(dialog, test.field, "1");
                      }
                      // The limits themselves are values.
                      type(dialog, "koefParts", "10");
                      // With three decimals 0,001 is the smallest value above the refused 0, just
                      // as 10 is still accepted where 10,5 was not.
                      type(dialog, "koefMats", "0,001");
                      type(dialog, "smallParts", "100");
                      type(dialog, "dopMats", "0");
                      click(dialog, "save");
                      click(dialog, "close");
                  });
    EXPECT_EQ(value<double>("select KOEF_PARTS from SETTINGS"), 10);
    EXPECT_EQ(value<double>("select KOEF_MATS from SETTINGS"), 0.001);
    EXPECT_EQ(value<double>("select KOEF_SMALL_PARTS from SETTINGS"), 100);
}

TEST_F(Settings, LeavingAsksAndAViewerIsRefused)
{
    connectAs(AccessMode::Admin);
    inModalWindow([&] { clickRibbon(Command::Settings); },
                  [&](QWidget& dialog) {
                      type(dialog, "koefMats", "1,5");
                      messages.expect("Coxpaнить внесенные изменения?", MessageResult::No);
                      click(dialog, "close");
                  });
    // After the answer No, neither the table nor the cached value may have taken the 1.5 that was
    // typed.
    EXPECT_EQ(value<double>("select KOEF_MATS from SETTINGS"), GetSettingsKoefMats());
    EXPECT_NE(GetSettingsKoefMats(), 1.5);

    connectAs(AccessMode::Viewer);
    messages.expect("Эта функция доступна только Администраторам.");
    clickRibbon(Command::Settings);
}

} // namespace
