/*
 * Drives the works selection dialog as a user would, with typed searches, clicks and key presses,
 * and checks both what its grids show and what the caller's record holds once it has closed. Since
 * exec() blocks, the steps inside the dialog are passed to answerWindows as handlers, one for each
 * window in the order the windows open, and a window opened from within the dialog gets a nested
 * answerWindows. Found works go to the added grids first; the calculation is checked after "apply"
 * and the act after "cancel".
 */
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/result_popup.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>

namespace {

using testing::ElementsAre;

// Googletest builds a new fixture for each test, so the connection is made afresh and the
// calculation of one test never carries works into another.
class WorksSelection : public ProgramTest {
protected:
    WorksSelection() { connectAs(AccessMode::User); }

    CReportControl& grid(QWidget& dialog, const QString& name)
    {
        return control<CReportControl>(dialog, name);
    }

    // Results arrive after the click, so this waits on isSearching() before anyone reads
    // "foundWorks". The static_cast is unchecked: pass only the works selection dialog itself, not
    // one of the windows it opens.
    void search(QWidget& dialog, const QString& name)
    {
        type(dialog, "name", name);
        click(dialog, "search");
        waitForSearch([&] { return static_cast<CWorksSelectDlg&>(dialog).isSearching(); });
    }
    // Needs a finished search that lists the work, because the row is looked up by its text in the
    // grid as it stands.
    void focus(QWidget& dialog, const QString& work)
    {
        CReportControl& found = grid(dialog, "foundWorks");
        clickCell(found, rowWith(found, work), 2);
    }

    CConclCardItem calculation;
};

TEST_F(WorksSelection, AReplacementComplexBringsItsPartsAndMaterialsAndIsHandedOverWhole)
{
    startCalculationOfTheFirstModel(calculation);
    // Set before the dialog is built, as the material sums below go with it: 682,00 is 620 × 1.1
    // and 286,00 is 260 × 1.1.
    calculation.record.concl.K_MATS = 1.1;

    answerWindows(
        [&] { CWorksSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
            search(dialog, "двигатель снятие");
            focus(dialog, "Двигатель в сборе - снятие и установка");
            auto& replacement = control<QCheckBox>(dialog, "replacement");
            EXPECT_TRUE(replacement.isEnabled());
            EXPECT_FALSE(replacement.isChecked());
            // Ticked only after the work has focus, because the tick belongs to the focused work.
            replacement.click();

            // Two engines fit: the second is taken.
            answerWindows([&] { click(dialog, "addWork"); }, {[&](QWidget& choice) {
                              CReportControl& parts = grid(choice, "parts");
                              clickCell(parts, rowWith(parts, "без навесного"), 0);
                              screenshot(choice, "part-choice");
                              click(choice, "add");
                          }});
            // The complex and its five operations make six rows. The wildcards leave the text of
            // the last four open but still fix the count, so a missing or extra operation fails
            // here.
            EXPECT_THAT(gridRows(grid(dialog, "addedWorks")),
                        ElementsAre("|1000.013|29|Двигатель в сборе - снятие и установка|1,0|5,20",
                                    "|2904.037|26|Подвеска передняя (одна сторона) - разборка и "
                                    "сборка|1,0|3,00",
                                    testing::_, testing::_, testing::_, testing::_));
            EXPECT_TRUE(gridRows(grid(dialog, "addedWorks")).at(2).endsWith("|0,00")); // included
            EXPECT_THAT(gridRows(grid(dialog, "addedParts")),
                        ElementsAre("|3140-1000260-10|Двигатель без навесного оборудования|124 000,00"));
            EXPECT_THAT(gridRows(grid(dialog, "addedMaterials")),
                        ElementsAre("|Масло моторное|3,80|682,00", "|Жидкость охлаждающая|7,50|286,00"));
            auto* popup = dialog.findChild<ResultPopup*>("replacedPartsPopup");
            // findChild gives null when no such child exists; stopping here keeps the geometry
            // checks below from dereferencing it.
            ASSERT_TRUE(popup);
            auto* materials = dialog.findChild<ResultPopup*>("materialsPopup");
            ASSERT_TRUE(materials);
            // Both clear of the buttons, which stay within reach while they show.
            for (const char* name : {"apply", "cancel"}) {
                const QWidget& button = control(dialog, name);
                // A button's own geometry is relative to its parent, so its corner is mapped to
                // the screen before it is compared with the popups' rectangles.
                const QRect buttonOnScreen(button.mapToGlobal(QPoint()), button.size());
                EXPECT_FALSE(popup->geometry().intersects(buttonOnScreen)) << name;
                EXPECT_FALSE(materials->geometry().intersects(buttonOnScreen)) << name;
            }
            EXPECT_FALSE(materials->geometry().intersects(popup->geometry()));
            screenshot(dialog, "works-selection");

            // Again, with replacement, which stays ticked as long as the same work is focused: the question,
            // then the present operations red and unticked.
            EXPECT_TRUE(replacement.isChecked());
            answerWindows([&] { click(dialog, "addWork"); },
                          {[&](QWidget& question) { click(question, "addAgain"); },
                           [&](QWidget& operations) {
                               CReportControl& rows = grid(operations, "operations");
                               // Row 0 is the complex itself and stays ticked; the loop starts at
                               // 1 to cover its five operations.
                               ASSERT_EQ(rows.rowCount(), 6);
                               for (int row = 1; row < rows.rowCount(); ++row)
                                   EXPECT_FALSE(rows.recordAt(row)->isChecked(0)) << row;
                               EXPECT_TRUE(rows.recordAt(0)->isChecked(0));
                               EXPECT_EQ(rows.styleOf(rows.cellAt(1, 2)).color, QColor(255, 0, 0));
                               screenshot(operations, "operation-choice");
                               click(operations, "add");
                           },
                           [&](QWidget& choice) { click(choice, "cancel"); }});
            // Six rows from the first time plus the complex alone: the unticked operations are not
            // added, and cancelling the last window does not take the work back.
            EXPECT_EQ(grid(dialog, "addedWorks").rowCount(), 7);
            click(dialog, "apply");
        }});

    const CVectorOfPtr<__WORKS>& works = calculation.record.works;
    ASSERT_EQ(works.size(), 7);
    // Rows 1 to 5 are the operations of the first complex. Row 6 is the complex added again, so
    // the loop stops before it.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(works[i].ParentWork, works[0].Key);
    EXPECT_EQ(works[0].PARTS_ID, 1002);
    // Still one part and two materials, as the second round ended in a cancelled choice.
    EXPECT_EQ(calculation.record.parts.size(), 1);
    EXPECT_EQ(calculation.record.materials.size(), 2);
    EXPECT_GT(calculation.record.concl.CalcTotals.SUM_PARTS, 0); // recalculated
}

TEST_F(WorksSelection, UpAndDownStepOverTheOperationsOfAnOpenComplex)
{
    startCalculationOfTheFirstModel(calculation);
    answerWindows([&] { CWorksSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      search(dialog, "");
                      CReportControl& found = grid(dialog, "foundWorks");
                      focus(dialog, "Двигатель в сборе - снятие и установка");
                      const int complex = found.focusedRow();
                      // A row above is needed, both for recordAt(complex - 1) and for the last
                      // step up.
                      ASSERT_GT(complex, 0);
                      // Records are kept as well as row numbers, because opening the complex puts
                      // its operations in between and moves the rows below it.
                      const CListRecord* above = found.recordAt(complex - 1);
                      const CListRecord* top = found.recordAt(complex);
                      QTest::keyClick(&found, Qt::Key_Right); // opens it
                      ASSERT_EQ(found.recordAt(complex + 1)->parent(), top);

                      QTest::keyClick(&found, Qt::Key_Down);
                      const int next = found.focusedRow();
                      // With a complex at row 4 and three operations at 5 to 7, Down must land on
                      // 8, and Up from there on 4 again.
                      ASSERT_GT(next, complex + 1);
                      EXPECT_EQ(found.recordAt(next)->parent(), nullptr);
                      // An operation directly above the new row proves that no top-level work was
                      // skipped either.
                      EXPECT_EQ(found.recordAt(next - 1)->parent(), top); // the last of its operations
                      QTest::keyClick(&found, Qt::Key_Up);
                      EXPECT_EQ(found.focusedRow(), complex);
                      QTest::keyClick(&found, Qt::Key_Up);
                      EXPECT_EQ(found.GetFocusedRecord(), above);

                      clickCell(found, complex + 1, 2); // a click on an operation chooses its complex
                      EXPECT_EQ(found.focusedRow(), complex);
                      click(dialog, "cancel");
                  }});
}

TEST_F(WorksSelection, EnterOnAFoundWorkAddsIt)
{
    CAktCardItem act;
    ASSERT_TRUE(act.LoadRecord(1));
    answerWindows([&] { CWorksSelectDlg(act, &frame()).exec(); }, {[&](QWidget& dialog) {
                      search(dialog, "капот");
                      focus(dialog, "Капот - снятие и установка");
                      const int before = grid(dialog, "addedWorks").rowCount();
                      QTimer opened; // a window that the key should not have opened is closed again
                      // A modal window opened by the key would run its own event loop inside
                      // keyClick and hold the test there. The timer still fires in that loop, so
                      // it can report the window and close it.
                      QObject::connect(&opened, &QTimer::timeout, [&] {
                          if (QWidget* window = QApplication::activeModalWidget();
                              window && window != &dialog) {
                              ADD_FAILURE() << "Enter opened " << window->windowTitle().toStdString();
                              window->close();
                          }
                      });
                      opened.start(100);
                      QTest::keyClick(&grid(dialog, "foundWorks"), Qt::Key_Return);
                      opened.stop();
                      EXPECT_EQ(grid(dialog, "addedWorks").rowCount(), before + 1);
                      // Enter must add the work without also accepting or closing the dialog.
                      EXPECT_TRUE(dialog.isVisible());
                      click(dialog, "cancel");
                  }});
}

TEST_F(WorksSelection, CancelLeavesTheActAsItWas)
{
    CAktCardItem act;
    ASSERT_TRUE(act.LoadRecord(1));
    const auto before = valuesOf(act.record.works, &__WORKS::KOMPLEX_ID);
    answerWindows([&] { CWorksSelectDlg(act, &frame()).exec(); }, {[&](QWidget& dialog) {
                      EXPECT_EQ(textOf(dialog, "vehicle").left(8), "Модель: ");
                      // Nothing is listed until a search is made.
                      EXPECT_EQ(gridRows(grid(dialog, "foundWorks")), QStringList());
                      search(dialog, "");
                      EXPECT_GT(grid(dialog, "foundWorks").rowCount(), 100);
                      focus(dialog, "Капот - снятие и установка");
                      click(dialog, "addWork");
                      // Shows that there is something for "cancel" to discard; without it the
                      // final comparison could pass with nothing ever added.
                      EXPECT_GT(grid(dialog, "addedWorks").rowCount(), before.size());
                      click(dialog, "cancel");
                  }});
    // Compares the whole list, so a work added, dropped or moved would show.
    EXPECT_EQ(valuesOf(act.record.works, &__WORKS::KOMPLEX_ID), before);
}

} // namespace
