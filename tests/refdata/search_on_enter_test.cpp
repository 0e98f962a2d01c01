/*
 * Drives the selection dialogs from the keyboard: text goes into a search field, Enter is pressed
 * there, and the dialog must stay open and show what was found. answerWindows runs a dialog's exec
 * and hands the open dialog to a lambda, which ends by clicking cancel so that exec can return.
 * The works and parts searches go on after the key press, so their grids are read only after
 * waitForSearch; the materials and the models are read straight away.
 */
#include "documents/calculation_item.h"
#include "refdata/catalogue/group_browser.h"
#include "refdata/catalogue/materials_selection.h"
#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QApplication>
#include <QDockWidget>
#include <QTest>

namespace {

/// Enter in a search field searches; the dialog's default button, which hands the choice over, stays
/// unpressed.
class SearchOnEnter : public ProgramTest {
protected:
    SearchOnEnter()
    {
        connectAs(AccessMode::User);
        startCalculationOfTheFirstModel(calculation);
    }

    /// Types into the field and presses Enter where the keys go. Tells whether the dialog stayed open.
    bool typeAndEnter(QWidget& dialog, const QString& field, const QString& text)
    {
        type(dialog, field, text);
        QWidget& widget = control<QWidget>(dialog, field);
        widget.setFocus();
        QWidget* focused = QApplication::focusWidget();
        // A field made of several widgets may give the focus to a child, and then the key must go
        // to that child. When nothing has the focus, or something outside the field has it, the
        // key goes to the field itself.
        QTest::keyClick(focused && widget.isAncestorOf(focused) ? focused : &widget, Qt::Key_Return);
        // Had Enter pressed the default button, the dialog would have ended and be hidden by now.
        // Callers assert on the result, because the steps after it need an open dialog.
        return dialog.isVisible();
    }
    int foundRows(QWidget& dialog, const QString& grid)
    {
        return gridRows(control<CReportControl>(dialog, grid)).size();
    }

    CConclCardItem calculation;
};

TEST_F(SearchOnEnter, InTheWorksAndTheirGroups)
{
    answerWindows([&] { CWorksSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      const auto searching = [&] {
                          return static_cast<CWorksSelectDlg&>(dialog).isSearching();
                      };
                      ASSERT_TRUE(typeAndEnter(dialog, "name", "бампер"));
                      waitForSearch(searching);
                      EXPECT_GT(foundRows(dialog, "foundWorks"), 0);
                      // The name is emptied so that the second search goes by the operation number
                      // alone.
                      type(dialog, "name", {});
                      ASSERT_TRUE(typeAndEnter(dialog, "operationNumber", "2803"));
                      waitForSearch(searching);
                      EXPECT_GT(foundRows(dialog, "foundWorks"), 0);

                      auto* browser = dialog.findChild<CGrSubWnd*>();
                      ASSERT_TRUE(browser);
                      // The group browser sits in a dock widget, which is shown first so that its
                      // field can take the focus and the key.
                      static_cast<QDockWidget*>(browser->parentWidget())->show();
                      ASSERT_TRUE(typeAndEnter(*browser, "groupFind", "бампер"));
                      EXPECT_TRUE(dialog.isVisible());
                      EXPECT_THAT(textOf(dialog, "group").toStdString(), testing::HasSubstr("Бампер"));
                      click(dialog, "cancel");
                  }});
}

TEST_F(SearchOnEnter, InThePartsTheMaterialsAndTheModels)
{
    answerWindows([&] { CPartsSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      ASSERT_TRUE(typeAndEnter(dialog, "name", "бампер"));
                      waitForSearch([&] { return static_cast<CPartsSelectDlg&>(dialog).isSearching(); });
                      EXPECT_GT(foundRows(dialog, "foundParts"), 0);
                      click(dialog, "cancel");
                  }});

    answerWindows([&] { CMaterialSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      // The list is already filled when the dialog opens, so its full size is the
                      // measure: the search must leave fewer rows than this.
                      const int all = foundRows(dialog, "materials");
                      ASSERT_TRUE(typeAndEnter(dialog, "name", "эмаль"));
                      EXPECT_LT(foundRows(dialog, "materials"), all);
                      click(dialog, "cancel");
                  }});

    answerWindows([&] { CSelectModelDlg(&frame()).exec(); }, {[&](QWidget& dialog) {
                      ASSERT_TRUE(typeAndEnter(dialog, "find", "Иволга"));
                      // The model search is judged by the record it moves the focus to, not by a
                      // number of rows.
                      const CListRecord* focused =
                          control<CReportControl>(dialog, "modifications").GetFocusedRecord();
                      ASSERT_TRUE(focused);
                      EXPECT_THAT(focused->GetItemText(3).toStdString(), testing::HasSubstr("Иволга"));
                      click(dialog, "cancel");
                  }});
}

} // namespace
