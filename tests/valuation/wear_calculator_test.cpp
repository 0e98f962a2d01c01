// "Расчет износа АМТС" and "Нормы годовых амортизационных отчислений", on the worked calculation 900.

#include "documents/calculation_item.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "valuation/wear/wear_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using enum MessageResult;
using testing::ElementsAre;

// Checks the wear calculator by opening its dialog on a loaded calculation, filling in the
// controls and reading both the displayed figure and the record behind it. The fixture prepares
// the database rows, loads them into one CConclCardItem and lets each test open the dialog for the
// vehicle or for a part. What one dialog applies stays in that record, so later dialogs in the
// same test start from it, and the order of steps matters. One test also saves the record and
// looks at the stored rows. The grid columns named here are the positions used for editing and
// clicking.
enum Column { Description, Symbol, Value };
constexpr int kLamp = 0, kBumper = 1; // the parts of calculation 900

/// Calculation 900 with its wear not calculated yet, of a car 3.5 years old that has run 60,000 km: its
/// catalogue gives ΔТ 0.05 and ΔL 0.0025, И2 5.2 and Пс 15.
class WearCalculator : public ProgramTest {
protected:
    WearCalculator()
    {
        connectAs(AccessMode::User);
        // The updates run after the script that creates the rows and before LoadRecord(), so the
        // record in memory already holds the changed values. A part's -1 means that it has no wear
        // of its own.
        execute(readFile(sourcePath("tests/support/worked_calculation.sql")) +
                "update AKTS set ACT_PROBEG=60000 where ID=900;"
                "update CONCLUSIONS set METODIK=1, K_WEAR=0, IZNOS_CALCTYPE=-1 where ID=900;"
                "update CONCL_PARTS set IZNOS_CALCTYPE=-1, KWEAR=0 where ID=9002;");
        EXPECT_TRUE(calculation.LoadRecord(900));
    }

    // Changes the record in memory, not the database. It has to be called before the dialog is
    // opened, since the kinds used with methodology 0 and with 1 differ.
    void setMethodology(short metodik) { ChangeMethodology(calculation.record, metodik); }

    /// Runs the calculator of the vehicle, or of a part, and gives whether it was applied.
    bool inCalculator(__CONCL_PARTS* part, const std::function<void(QWidget&)>& use)
    {
        // Neither Accepted nor Rejected, so a dialog that never ran cannot pass for an applied one
        // by chance.
        int result = -1;
        // exec() blocks until the dialog closes, and `use` works on the window meanwhile. It must
        // therefore end with a click that closes it.
        inModalWindow(
            [&] {
                CIznosDlg dialog(calculation, part, &frame());
                result = dialog.exec();
            },
            use);
        return result == QDialog::Accepted;
    }

    static CReportControl& parameters(QWidget& dialog)
    {
        return control<CReportControl>(dialog, "parameters");
    }

    // The index is a position in the loaded record, not a database ID: the bumper at index 1 is
    // row 9002. The reference leads into the record itself, so assignments prepare what the next
    // dialog sees.
    __CONCL_PARTS& part(int index) { return calculation.record.parts[index]; }
    IZNOS_PARAMS& vehicleWear() { return calculation.record.concl.WearBlock; }

    CConclCardItem calculation;
};

TEST_F(WearCalculator, TheWorkedCalculationGetsItsWear)
{
    EXPECT_TRUE(inCalculator(nullptr, [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Расчет износа АМТС");
        EXPECT_EQ(textOf(dialog, "kind"), "Общий износ комплектующих изделий");
        EXPECT_FALSE(control(dialog, "vehicleWear").isVisible());
        // The comma is the decimal sign: "60,000" is sixty thousand-kilometre units with three
        // decimals, from the 60000 km set in the constructor.
        EXPECT_THAT(gridRows(parameters(dialog)),
                    ElementsAre("Коэф., учитывающий влияние возраста|ΔТ|0,0500",
                                "Коэф., учитывающий влияние пробега|ΔL|0,0025",
                                "Возраст комплектующего изделия, лет|Тки|3,50",
                                "Пробег комплектующего изделия, тыс. км|Lки|60,000"));
        // 100 × (1 − e^−(0.05 × 3.5 + 0.0025 × 60)) = 100 × (1 − e^−0.325) = 27.747, shown with
        // two decimals.
        EXPECT_EQ(textOf(dialog, "wear"), "27,75");
        EXPECT_TRUE(control<QLineEdit>(dialog, "wear").isReadOnly());
        screenshot(dialog, "wear-vehicle");
        click(dialog, "apply");
    }));
    EXPECT_EQ(vehicleWear().IZNOS_CALCTYPE, 4);
    EXPECT_NEAR(vehicleWear().Wear, 27.747265, 1e-6);
    // For this kind the two parameters hold the age in years and the mileage in thousands of
    // kilometres; other kinds put other values in the same fields.
    EXPECT_EQ(vehicleWear().IZNOS_P1, 3.5);
    EXPECT_EQ(vehicleWear().IZNOS_P2, 60);

    EXPECT_TRUE(inCalculator(&part(kBumper), [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Расчет износа детали - Бампер передний");
        // The bumper has no wear of its own yet, so its dialog opens on the vehicle's, applied
        // just before, with the kind locked.
        EXPECT_TRUE(control<QAbstractButton>(dialog, "vehicleWear").isChecked());
        EXPECT_EQ(textOf(dialog, "wear"), "27,75");
        EXPECT_FALSE(control(dialog, "kind").isEnabled());
        // This unlocks the kind, so it must come before the choice.
        click(dialog, "ownWear");
        choose(dialog, "kind", "Износ изделий из пластмассы");
        EXPECT_THAT(gridRows(parameters(dialog)), ElementsAre("Возраст изделия, лет|Тпл|3,50"));
        // 100 × (1 − e^−(0.1 × 3.5)) = 29.531; mileage plays no part for plastic.
        EXPECT_EQ(textOf(dialog, "wear"), "29,53");
        screenshot(dialog, "wear-plastic-part");
        click(dialog, "apply");
    }));
    EXPECT_EQ(part(kBumper).WearBlock.IZNOS_CALCTYPE, 8);
    EXPECT_NEAR(part(kBumper).WearBlock.Wear, 29.531191, 1e-6);
    // Applying marks the edited part alone as changed; the lamp's row stays as it was loaded.
    EXPECT_EQ(part(kBumper).RowState, RowState::Changed);
    EXPECT_EQ(part(kLamp).RowState, RowState::Unchanged);

    // The figures of the worked calculation follow, and last through a save.
    calculation.Recalculate();
    EXPECT_EQ(FormatNumber(calculation.record.concl.CalcTotals.SUM_PARTS_WEAR, 2), "12 522,05");
    ASSERT_TRUE(calculation.UpdateRecord());
    // Narrow ranges are used for the computed wear because a stored fraction need not equal a
    // decimal literal exactly.
    EXPECT_EQ(count("CONCLUSIONS where ID=900 and IZNOS_CALCTYPE=4 and K_WEAR between 27.7472 and 27.7473 "
                    "and IZNOS_P1=3.5 and IZNOS_P2=60"),
              1);
    EXPECT_EQ(count("CONCL_PARTS where ID=9002 and IZNOS_CALCTYPE=8 and KWEAR between 29.5311 and 29.5312"),
              1);
}

// One kind of wear with its input and expected figure. The methodology must be one that offers the
// kind, and wear is text with a decimal comma and two decimals, as FormatNumber() gives it.
struct KindCase {
    short metodik;
    const char* kind;
    std::vector<std::pair<int, QString>> edits; ///< rows of the parameters and what is typed there
    const char* wear;
};

TEST_F(WearCalculator, EachOfTheNineKindsGivesItsValue)
{
    // A part: every row a person may fill is open. Age 3.5, Пф 60, Пс 15, И2 5.2.
    const KindCase cases[] = {
        {1, "Общий износ комплектующих изделий", {{2, "4"}, {3, "40"}}, "25,92"},
        {1, "Износ кузова", {{0, "5"}, {1, "5"}}, "39,35"},
        {1, "Износ шин", {{0, "8"}, {1, "4,8"}}, "50,00"},
        {1, "Износ аккумуляторной батареи", {{0, "2"}}, "50,00"},
        {1, "Износ изделий из пластмассы", {{0, "10"}}, "63,21"},
        // (5.2 × 4 + (80 − 60) × 0.25) × 1.05
        {0, "По пробегу", {{2, "4"}, {3, "80"}}, "27,09"},
        {0,
         "АМТС принадлежит хозяйствующему субъекту",
         {{0, "10"}, {1, "0,4"}, {2, "4"}, {3, "80"}},
         "72,00"},
        {0, "Самостоятельный расчет", {}, "12,50"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        setMethodology(c.metodik);
        // The same lamp serves all the cases, so every pass sets its own wear and kind anew over
        // what the previous one left.
        EXPECT_TRUE(inCalculator(&part(kLamp), [&](QWidget& dialog) {
            click(dialog, "ownWear");
            choose(dialog, "kind", c.kind);
            for (const auto& [row, text] : c.edits)
                editCell(parameters(dialog), row, Value, text);
            // This kind needs a region; without one "apply" is refused, as the next test shows.
            if (QString(c.kind) == "По пробегу")
                chooseInCell(parameters(dialog), 5, Value,
                             "1,050 (Города с населением от 50 до 200 тыс. человек)");
            if (QString(c.kind) == "Самостоятельный расчет")
                type(dialog, "wear", "12,5");
            // Parsed and formatted again because a figure typed by hand stays as typed: "12,5" has
            // to compare equal to "12,50".
            EXPECT_EQ(FormatNumber(ParseDouble(textOf(dialog, "wear")), 2), c.wear);
            screenshot(dialog,
                       QString("wear-kind-%1").arg(control<QComboBox>(dialog, "kind").currentData().toInt()));
            click(dialog, "apply");
        }));
        EXPECT_EQ(FormatNumber(part(kLamp).WearBlock.Wear, 2), c.wear);
    }

    // The ninth kind is of the vehicle alone: its value now against a new one's, 14,000 and 10,000.
    EXPECT_TRUE(inCalculator(nullptr, [&](QWidget& dialog) {
        // The methodology is still 0 here, left by the last case of the loop.
        choose(dialog, "kind", "По стоимости на момент оценки");
        EXPECT_THAT(gridRows(parameters(dialog)),
                    ElementsAre("Cтоимость нового АМТС, USD|C0|14 000,00",
                                "Доаварийная стоимость АМТС, USD|Ct|10 000,00"));
        EXPECT_EQ(textOf(dialog, "wear"), "28,57");
        screenshot(dialog, "wear-kind-by-value");
        click(dialog, "apply");
    }));
    // (14000 − 10000) / 14000 × 100 = 400 / 14, about 28.571, kept in the record unrounded.
    EXPECT_NEAR(vehicleWear().Wear, 400.0 / 14, 1e-9);
}

TEST_F(WearCalculator, ApplyChecksTheFigureAsItStands)
{
    setMethodology(0);
    EXPECT_TRUE(inCalculator(nullptr, [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "kind"), "По пробегу");
        // Each message is announced before the click that raises it. A refusal leaves the dialog
        // open, which is why all the following attempts go on in the same window.
        messages.expect("Укажите тип региона эксплуатации.");
        click(dialog, "apply");
        EXPECT_EQ(textOf(dialog, "wear"), "0,00");

        // An error of the kind before does not hold back a figure of the expert's own; a negative one is
        // refused however it got there.
        choose(dialog, "kind", "Самостоятельный расчет");
        EXPECT_FALSE(control<QLineEdit>(dialog, "wear").isReadOnly());
        type(dialog, "wear", "-5");
        messages.expect("Износ не может быть отрицательным.");
        click(dialog, "apply");
        type(dialog, "wear", "104");
        // Answering No returns to the dialog with 104 still in place; answering Yes applies it,
        // and the stored wear is cut to 100.
        messages.expect("Износ не может начисляться свыше 100%", No);
        click(dialog, "apply");
        messages.expect("Износ не может начисляться свыше 100%", Yes);
        click(dialog, "apply");
    }));
    EXPECT_EQ(vehicleWear().IZNOS_CALCTYPE, 0);
    EXPECT_EQ(vehicleWear().Wear, 100);

    // The dialog reopens on the expert's own figure, so the field can be typed into at once.
    // Cancelling must leave the record's 100 untouched.
    EXPECT_FALSE(inCalculator(nullptr, [&](QWidget& dialog) {
        type(dialog, "wear", "30");
        click(dialog, "cancel");
    }));
    EXPECT_EQ(vehicleWear().Wear, 100);
}

TEST_F(WearCalculator, AWearOfExactlyAHundredAsShownIsNotAskedAbout)
{
    // 2 × 0.1 + 0.1 × 998 is 100.00000000000001 in binary.
    setMethodology(0);
    EXPECT_TRUE(inCalculator(&part(kLamp), [&](QWidget& dialog) {
        click(dialog, "ownWear");
        choose(dialog, "kind", "АМТС принадлежит хозяйствующему субъекту");
        for (const auto& [row, text] : {std::pair{0, "0,1"}, {1, "0,1"}, {2, "2"}, {3, "998"}})
            editCell(parameters(dialog), row, Value, text);
        // No question is announced here, unlike for 104, so the limit has to be judged on the
        // figure as shown rather than on its last binary digit.
        EXPECT_EQ(textOf(dialog, "wear"), "100,00");
        click(dialog, "apply");
    }));
    EXPECT_EQ(FormatNumber(part(kLamp).WearBlock.Wear, 2), "100,00");
}

TEST_F(WearCalculator, APartTakesTheVehiclesWearOrItsOwn)
{
    // The values are the kind, the wear and the two parameters, in that order. They are written
    // straight into the record, so the bumper's row state stays Unchanged until a dialog alters
    // it.
    vehicleWear() = {4, 27.75, 3.5, 60};
    part(kBumper).WearBlock = {8, 29.531191, 3.5};
    part(kLamp).RowState = RowState::Deleted;
    part(kLamp).WearBlock = {8, 29.531191, 3.5};

    // An own wear changed by less than the precision of a figure is no change.
    EXPECT_TRUE(inCalculator(&part(kBumper), [&](QWidget& dialog) {
        EXPECT_TRUE(control<QAbstractButton>(dialog, "ownWear").isChecked());
        EXPECT_EQ(textOf(dialog, "kind"), "Износ изделий из пластмассы");
        // The dialog works the figure out afresh as about 29.53119103, against the stored
        // 29.531191. An exact comparison would mark the row as changed.
        click(dialog, "apply");
    }));
    EXPECT_EQ(part(kBumper).RowState, RowState::Unchanged);

    EXPECT_TRUE(inCalculator(&part(kBumper), [&](QWidget& dialog) {
        click(dialog, "vehicleWear");
        EXPECT_EQ(textOf(dialog, "kind"), "Общий износ комплектующих изделий");
        EXPECT_FALSE(control(dialog, "kind").isEnabled() || control(dialog, "parameters").isEnabled());
        EXPECT_EQ(textOf(dialog, "wear"), "27,75");
        click(dialog, "apply");
    }));
    EXPECT_EQ(part(kBumper).WearBlock.IZNOS_CALCTYPE, IZNOS_PARAMS::kNoOwnWear);
    // Switching to the vehicle's wear drops the kind but keeps the part's own age parameter.
    EXPECT_EQ(part(kBumper).WearBlock.IZNOS_P1, 3.5);
    EXPECT_EQ(part(kBumper).RowState, RowState::Changed);

    // A deleted part keeps being deleted, whatever its wear becomes.
    EXPECT_TRUE(inCalculator(&part(kLamp), [&](QWidget& dialog) {
        choose(dialog, "kind", "Износ аккумуляторной батареи");
        editCell(parameters(dialog), 0, Value, "3");
        EXPECT_EQ(textOf(dialog, "wear"), "75,00");
        click(dialog, "apply");
    }));
    EXPECT_EQ(part(kLamp).WearBlock.IZNOS_CALCTYPE, 7);
    // Had applying set Changed here, the row would have lost its mark for deletion.
    EXPECT_EQ(part(kLamp).RowState, RowState::Deleted);
}

TEST_F(WearCalculator, TheNormsOfABusinesssVehicleAreChosenFromTheirTree)
{
    setMethodology(0);
    const auto chooseNorm = [&](QWidget& dialog, int row, const QString& norm) {
        // The click at offset -4 in the value cell is what opens the tree of norms. Row 0 asks for
        // the annual norm and row 1 for the one per distance.
        inModalWindow([&] { clickCell(parameters(dialog), row, Value, -4); },
                      [&](QWidget& norms) {
                          CReportControl& tree = control<CReportControl>(norms, "norms");
                          // A snapshot whose indexes serve as row numbers in the tree, so it holds
                          // while the clicks leave the rows in place. front() needs at least one
                          // row containing the norm's text.
                          const QStringList rows = gridRows(tree);
                          // Produced in 2008: the set of vehicles from 2002 on alone.
                          EXPECT_TRUE(rows.filter("Особо малого класса").isEmpty());
                          EXPECT_FALSE(control(norms, "accept").isEnabled());
                          clickCell(tree, static_cast<int>(rows.indexOf(rows.filter(norm).front())), 0);
                          EXPECT_TRUE(control(norms, "accept").isEnabled());
                          clickCell(tree, static_cast<int>(rows.indexOf(rows.filter("Автобусы").front())), 0);
                          EXPECT_FALSE(control(norms, "accept").isEnabled()) << "a heading is no norm";
                          // The heading has taken the selection and disabled "accept", so the norm
                          // must be selected again before accepting.
                          clickCell(tree, static_cast<int>(rows.indexOf(rows.filter(norm).front())), 0);
                          screenshot(norms, "depreciation-norms");
                          click(norms, "accept");
                      });
    };
    EXPECT_TRUE(inCalculator(nullptr, [&](QWidget& dialog) {
        choose(dialog, "kind", "АМТС принадлежит хозяйствующему субъекту");
        EXPECT_THAT(gridRows(parameters(dialog)),
                    ElementsAre("Годовая норма амортизационных отчислений|И2а|0,00",
                                "Покилометровая норма амортизационных отчислений|И1а|0,00",
                                "Фактический срок службы, лет|Дф|3,50",
                                "Фактический пробег, тыс. км|Пф|60,000"));
        // No annual norm, 0.2 per 1000 km: 0.2 × 60.
        chooseNorm(dialog, 1, "Длиной свыше 7,5 м");
        EXPECT_EQ(textOf(dialog, "wear"), "12,00");
        // 8 a year and 0.2 per 1000 km: 3.5 × 8 + 0.2 × 60.
        chooseNorm(dialog, 0, "Такси и прокат");
        EXPECT_EQ(parameters(dialog).cellAt(0, Value).number(), 8);
        EXPECT_EQ(textOf(dialog, "wear"), "40,00");
        // Leaving the tree by "cancel" must keep the norm chosen before, and with it the wear of
        // 40.
        inModalWindow([&] { clickCell(parameters(dialog), 0, Value, -4); },
                      [&](QWidget& norms) { click(norms, "cancel"); });
        EXPECT_EQ(textOf(dialog, "wear"), "40,00");
        screenshot(dialog, "wear-kind-norms");
        click(dialog, "apply");
    }));
    // The order is the reverse of the grid's: the first parameter holds the norm per distance from
    // row 1, the second the annual norm from row 0.
    EXPECT_EQ(vehicleWear().IZNOS_P1, 0.2);
    EXPECT_EQ(vehicleWear().IZNOS_P2, 8);
}

} // namespace
