// Adding a work in the works selection reads the catalogue on the worker; only the questions to the user come
// on the windows' thread, before the reading or after it.

#include "documents/calculation_item.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"
#include "support/window_thread_calls.h"

#include <QCheckBox>

namespace {

constexpr auto kEngine = "Двигатель в сборе - снятие и установка";

class AddingOnTheWorker : public ProgramTest {
protected:
    // The calculation is started after connecting and is what the dialog works on, so the test can
    // look at its record once the dialog has closed.
    AddingOnTheWorker()
    {
        connectAs(AccessMode::User);
        startCalculationOfTheFirstModel(calculation);
    }

    static CReportControl& grid(QWidget& dialog, const QString& name)
    {
        return control<CReportControl>(dialog, name);
    }
    // Finds the row by its text, so the tests do not depend on the order of the rows.
    static void focus(QWidget& dialog, const QString& grid, const QString& text, int column)
    {
        CReportControl& found = control<CReportControl>(dialog, grid);
        clickCell(found, rowWith(found, text), column);
    }
    // Prints each calling place once to keep a failure readable, while the count still covers
    // repeated calls.
    static void expectNone(const WindowThreadCalls& calls)
    {
        QStringList ways = calls.where();
        ways.removeDuplicates();
        EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
    }

    CConclCardItem calculation;
};

/// A complex with operations, a replaced part out of two and the operations' materials; then the same
/// complex again, its operations chosen, and once more for its part only.
TEST_F(AddingOnTheWorker, AWorkWithOperationsAndAReplacedPartIsReadOffTheWindowsThread)
{
    answerWindows([&] { CWorksSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      type(dialog, "name", "двигатель снятие");
                      click(dialog, "search");
                      // The search ends after the click has returned; without the wait the row
                      // clicked next might not be there yet.
                      waitForSearch([&] { return static_cast<CWorksSelectDlg&>(dialog).isSearching(); });
                      focus(dialog, "foundWorks", kEngine, 2);
                      control<QCheckBox>(dialog, "replacement").click();

                      // Created after the search and the check box, so only calls made from the
                      // additions below are counted.
                      const WindowThreadCalls calls;
                      // The click does not return until the window it opens is answered, so the
                      // answer is handed over beforehand.
                      answerWindows([&] { click(dialog, "addWork"); }, {[&](QWidget& choice) {
                                        CReportControl& parts = grid(choice, "parts");
                                        clickCell(parts, rowWith(parts, "без навесного"), 0);
                                        click(choice, "add");
                                    }});
                      EXPECT_EQ(grid(dialog, "addedWorks").rowCount(), 6);
                      EXPECT_EQ(grid(dialog, "addedParts").rowCount(), 1);
                      EXPECT_EQ(grid(dialog, "addedMaterials").rowCount(), 2);
                      // The work is already added, so a question comes first, then the choice of
                      // operations, then that of parts. Cancelling the last one still keeps the
                      // chosen operations' row: 6 works become 7.
                      answerWindows([&] { click(dialog, "addWork"); },
                                    {[](QWidget& question) { click(question, "addAgain"); },
                                     [](QWidget& operations) { click(operations, "add"); },
                                     [](QWidget& choice) { click(choice, "cancel"); }});
                      EXPECT_EQ(grid(dialog, "addedWorks").rowCount(), 7);
                      // Adding only the part skips the operations window: the works stay at 7 and
                      // the parts grow from 1 to 2.
                      answerWindows([&] { click(dialog, "addWork"); },
                                    {[](QWidget& question) { click(question, "onlyPart"); },
                                     [&](QWidget& choice) {
                                         CReportControl& parts = grid(choice, "parts");
                                         clickCell(parts, rowWith(parts, "без навесного"), 0);
                                         click(choice, "add");
                                     }});
                      EXPECT_EQ(grid(dialog, "addedWorks").rowCount(), 7);
                      EXPECT_EQ(grid(dialog, "addedParts").rowCount(), 2);
                      // Checked before "apply", whose own calls are not the subject here.
                      expectNone(calls);
                      click(dialog, "apply");
                  }});
    // The record matches the 7 rows of the works grid, so the addition for the part alone has put
    // no further work into it.
    EXPECT_EQ(calculation.record.works.size(), 7);
    EXPECT_EQ(calculation.record.works[0].PARTS_ID, 1002);
}

} // namespace
