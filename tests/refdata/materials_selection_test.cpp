/*
 * Opens the material selection on a calculation built in memory and checks what it hands back in
 * the record's materials. The tests fill the calculation before the dialog is made, as its parts,
 * works and materials decide which parts are offered. Ticked areas add up, the sum times the
 * material's flow proposes the quantity, and apply puts the result into the record. One test also
 * opens the parts selection from inside the dialog to bring in a part that the calculation lacks.
 */
#include "documents/calculation_item.h"
#include "refdata/catalogue/materials_selection.h"
#include "refdata/catalogue/parts_selection.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QComboBox>

namespace {

using testing::ElementsAre;

constexpr int kCheckBoxX = 10; ///< from a cell's left edge

class MaterialsSelection : public ProgramTest {
protected:
    MaterialsSelection()
    {
        connectAs(AccessMode::User);
        startCalculationOfTheFirstModel(calculation);
        // The dialog shows prices multiplied by this factor: 1650 appears as 1 815,00 and 400 as
        // 440,00. The record keeps the price without it.
        calculation.record.concl.K_MATS = 1.1;
    }

    CReportControl& grid(QWidget& dialog, const QString& name)
    {
        return control<CReportControl>(dialog, name);
    }
    // Reads every entry of the part box in order, with the command that adds a part at the end.
    QStringList entries(QWidget& dialog)
    {
        auto& parts = control<QComboBox>(dialog, "part");
        QStringList texts;
        for (int i = 0; i < parts.count(); ++i)
            texts << parts.itemText(i);
        return texts;
    }
    void focusMaterial(QWidget& dialog, const QString& name)
    {
        CReportControl& materials = grid(dialog, "materials");
        // The separator after the name keeps a longer name that begins with this one from
        // matching.
        clickCell(materials, rowWith(materials, name + '|'), 1);
    }

    CConclCardItem calculation;
};

TEST_F(MaterialsSelection, TheTickedAreasProposeTheQuantityAtTheCalculationsPrice)
{
    __WORKS hood;
    hood.CHN = "8402010";
    hood.PART_NAME = "капот";
    calculation.record.works.append(hood);
    __CONCL_PARTS sameHood;
    // The same number as the work above under another name. The dialog has to offer one entry for
    // both, named after the work.
    sameHood.CHN = "8402010";
    sameHood.NAME = "Капот в сборе";
    calculation.record.parts.append(sameHood);
    __CONCL_MATS stored;
    // With an ID the material counts as already stored, so its deletion further down remains in
    // the record as a mark. Its part number occurs in no work or part, which makes it a source of
    // its own for the part box.
    stored.ID = 5;
    stored.NAME = "Грунт-наполнитель";
    stored.UNIT_CODES_ID = 4;
    stored.QUANTITY = 0.3;
    stored.COST = 1650;
    stored.PART_NUM = "2803015";
    stored.PART_NAME = "Бампер передний";
    calculation.record.materials.append(stored);

    answerWindows(
        [&] { CMaterialSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
            // Each number once, by the first name given to it, after the parts of the calculation.
            EXPECT_THAT(entries(dialog), ElementsAre("Капот", "Бампер передний", "<Добавить деталь...>"));
            focusMaterial(dialog, "Мастика антикоррозионная");
            messages.expect("Выберите деталь.");
            click(dialog, "addMaterial");

            choose(dialog, "part", "Капот");
            CReportControl& areas = grid(dialog, "areas");
            // The clicks below need exactly this row, so the test stops if it differs. Columns 1
            // and 2 each have a check box of their own.
            ASSERT_THAT(gridRows(areas), ElementsAre("Капот|1,20|2,50"));
            clickCell(areas, 0, 1, kCheckBoxX);
            clickCell(areas, 0, 2, kCheckBoxX);
            // Both boxes are ticked, so the areas add up: 1,20 + 2,50 = 3,70.
            EXPECT_EQ(textOf(dialog, "area"), "3,70");
            focusMaterial(dialog, "Мастика антикоррозионная");
            EXPECT_EQ(textOf(dialog, "flow"), "0,25");
            // 3,70 × 0,25 = 0,925, shown with two decimals as 0,93. The rounded number is also
            // what the record gets, as the check for 0.93 at the end shows.
            EXPECT_EQ(textOf(dialog, "quantity"), "0,93");
            EXPECT_EQ(textOf(dialog, "unit"), "кг");
            click(dialog, "addMaterial");

            // Another part starts from nothing ticked.
            choose(dialog, "part", "Бампер передний");
            // The ticks belong to the part chosen before. With an area of 0 the proposed quantity
            // is 0 too, and the dialog refuses to add that.
            EXPECT_EQ(textOf(dialog, "area"), "0,00");
            EXPECT_EQ(textOf(dialog, "quantity"), "0,00");
            messages.expect("Введите количество материала.");
            click(dialog, "addMaterial");

            CReportControl& added = grid(dialog, "addedMaterials");
            // Deleting marks the row and leaves it in the grid, so the list still has both rows
            // afterwards.
            EXPECT_TRUE(chooseInRowMenu(added, 0, "Удалить"));
            EXPECT_THAT(gridRows(added), ElementsAre("|Бампер передний|Грунт-наполнитель|0,30 л|1 815,00",
                                                     "|Капот|Мастика антикоррозионная|0,93 кг|440,00"));
            EXPECT_EQ(added.recordAt(0)->GetRowState(), RowState::Deleted);
            screenshot(dialog, "materials-selection");
            click(dialog, "apply");
        }});

    const CVectorOfPtr<__CONCL_MATS>& materials = calculation.record.materials;
    // The deleted material stays in the vector with its mark, and the new one is appended after
    // it; hence two entries, with the mastic at index 1.
    ASSERT_EQ(materials.size(), 2);
    EXPECT_EQ(materials[0].RowState, RowState::Deleted);
    const __CONCL_MATS& mastic = materials[1];
    EXPECT_EQ(mastic.RowState, RowState::New);
    EXPECT_EQ(mastic.MATERIALS_ID, 12);
    EXPECT_DOUBLE_EQ(mastic.QUANTITY, 0.93);
    // The plain price of 400, although the grid showed 440,00 with the factor of 1.1.
    EXPECT_DOUBLE_EQ(mastic.COST, 400);
    EXPECT_EQ(mastic.PART_NUM, "8402010");
    EXPECT_EQ(mastic.PART_NAME, "Капот");
}

TEST_F(MaterialsSelection, APartFromTheCatalogueMayBeMeasuredByVolume)
{
    __CONCL_PARTS hood;
    hood.CHN = "8402010";
    hood.NAME = "Капот";
    calculation.record.parts.append(hood);
    answerWindows(
        [&] { CMaterialSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
            EXPECT_EQ(grid(dialog, "areas").emptyText(),
                      "Параметры детали не заданы. Введите количество материала вручную.");
            // The last entry is a command and not a part: choosing it opens the parts selection on
            // top of this dialog, so a second answer is nested in the first.
            answerWindows([&] { choose(dialog, "part", "<Добавить деталь...>"); }, {[&](QWidget& parts) {
                              type(parts, "name", "двигатель в сборе");
                              click(parts, "search");
                              // The search goes on after the click, so the rows found may be read
                              // only when isSearching() has turned false. The cast gives access to
                              // that method.
                              waitForSearch(
                                  [&] { return static_cast<CPartsSelectDlg&>(parts).isSearching(); });
                              CReportControl& found = grid(parts, "foundParts");
                              clickCell(found, rowWith(found, "Двигатель в сборе"), 1);
                              click(parts, "addPart");
                              CReportControl& added = grid(parts, "addedParts");
                              // Row 0 is the hood that the calculation brought along and cannot be
                              // removed here. Row 1 was added just now, so it can be, and the next
                              // click on addPart puts it back.
                              EXPECT_FALSE(chooseInRowMenu(added, 0, "Удалить")); // handed in
                              EXPECT_TRUE(chooseInRowMenu(added, 1, "Удалить"));
                              click(parts, "addPart");
                              click(parts, "apply");
                          }});
            EXPECT_THAT(entries(dialog), ElementsAre("Капот", "Двигатель в сборе", "<Добавить деталь...>"));
            choose(dialog, "part", "Двигатель в сборе");
            CReportControl& areas = grid(dialog, "areas");
            EXPECT_EQ(textOf(dialog, "areaLabel"), "Объем");
            // For a part measured by volume only one of the two value columns remains. The box to
            // tick is therefore in column 2, and column 1 is hidden.
            EXPECT_FALSE(areas.column(1).visible);
            EXPECT_EQ(areas.column(2).caption, "Объем, л");
            clickCell(areas, 0, 2, kCheckBoxX);
            focusMaterial(dialog, "Масло моторное");
            EXPECT_EQ(textOf(dialog, "quantity"), "3,80");
            click(dialog, "cancel");
        }});
    // Cancel leaves the calculation as it was, without materials, although a quantity had been
    // proposed.
    EXPECT_TRUE(calculation.record.materials.empty());
}

} // namespace
