/*
 * Opens the works, parts and materials selections over one calculation, first as a user and then
 * as a viewer, and checks that the button which hands the choice over is enabled only for the
 * user. Each dialog is cancelled, so nothing is chosen in either pass.
 */
#include "documents/calculation_item.h"
#include "refdata/catalogue/materials_selection.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QPushButton>

namespace {

class SelectionsForAViewer : public ProgramTest {};

TEST_F(SelectionsForAViewer, LookButHandNothingOver)
{
    CConclCardItem calculation;
    // Started once, ahead of both passes, so the viewer's dialogs have a calculation to work on
    // without the viewer having to start one.
    startCalculationOfTheFirstModel(calculation);
    const std::function<void()> selections[] = {
        [&] { CWorksSelectDlg(calculation, &frame()).exec(); },
        [&] { CPartsSelectDlg(calculation, &frame()).exec(); },
        [&] { CMaterialSelectDlg(calculation, &frame()).exec(); },
    };
    for (const AccessMode mode : {AccessMode::User, AccessMode::Viewer}) {
        connectAs(mode);
        for (const auto& open : selections) {
            answerWindows(open, {[&](QWidget& dialog) {
                              SCOPED_TRACE(dialog.windowTitle().toStdString());
                              EXPECT_EQ(control<QPushButton>(dialog, "apply").isEnabled(),
                                        mode != AccessMode::Viewer);
                              click(dialog, "cancel");
                          }});
        }
    }
}

} // namespace
