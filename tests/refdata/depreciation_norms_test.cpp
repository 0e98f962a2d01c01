/*
 * Runs the depreciation norm dialog twice in modal mode, once for each value of the constructor's
 * flag, and compares the rows it offers. The first run moves the selection between rows to see
 * when the accept button is enabled, then accepts one and reads the result through the getters
 * after exec() has returned. The second run checks only the other set of rows and cancels.
 */
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "valuation/wear/norm_dialog.h"

#include <QPushButton>

namespace {

using testing::ElementsAre;

class DepreciationNorms : public ProgramTest {
protected:
    DepreciationNorms() { connectAs(AccessMode::User); }
};

TEST_F(DepreciationNorms, OnlyANormWithAFigureIsTakenAndEachSetStaysApart)
{
    // The dialog object is declared outside the lambdas because its getters are read after the
    // window has closed.
    CNormaDlg older(false, &frame());
    inModalWindow([&] { older.exec(); },
                  [&](QWidget& dialog) {
                      CReportControl& grid = control<CReportControl>(dialog, "norms");
                      const QStringList rows = gridRows(grid);
                      // Headings under headings, in the order of their ids; nothing of the newer set.
                      EXPECT_THAT(rows.mid(0, 6),
                                  ElementsAre("Автомобили легковые||", "Особо малого класса|17,0|0,0",
                                              "Малого класса||", "Общего назначения|13,5|0,0",
                                              "Такси|0,0|0,4", "Среднего класса|10,5|0,0"));
                      EXPECT_EQ(rows.size(), 13);
                      EXPECT_FALSE(rows.contains("Длиной свыше 7,5 м|0,0|0,2"));

                      auto& accept = control<QPushButton>(dialog, "accept");
                      EXPECT_FALSE(accept.isEnabled());
                      // Rows are found by their whole text, so positions may shift, but the
                      // decimal comma and both figures have to match.
                      clickCell(grid, rows.indexOf("Такси|0,0|0,4"), 0);
                      EXPECT_TRUE(accept.isEnabled()); // a figure per 1000 km alone will do
                      // A heading has two empty cells, not "0,0", and selecting it disables the
                      // button again.
                      clickCell(grid, rows.indexOf("Малого класса||"), 0);
                      EXPECT_FALSE(accept.isEnabled());
                      // The row with 0,4 was selected a moment ago, yet passing over it leaves no
                      // result behind.
                      EXPECT_EQ(older.GetNormaKm(), 0);
                      clickCell(grid, rows.indexOf("Общего назначения|13,5|0,0"), 0);
                      click(dialog, "accept");
                  });
    // The row "13,5|0,0" is split between the getters: the first figure goes to GetNorma(), the
    // second to GetNormaKm().
    EXPECT_DOUBLE_EQ(older.GetNorma(), 13.5);
    EXPECT_DOUBLE_EQ(older.GetNormaKm(), 0);

    CNormaDlg newer(true, &frame());
    inModalWindow([&] { newer.exec(); },
                  [&](QWidget& dialog) {
                      const QStringList rows = gridRows(control<CReportControl>(dialog, "norms"));
                      EXPECT_EQ(rows.size(), 12);
                      EXPECT_TRUE(rows.contains("Такси и прокат|8,0|0,2"));
                      EXPECT_FALSE(rows.contains("Такси|0,0|0,4"));
                      click(dialog, "cancel");
                  });
}

} // namespace
