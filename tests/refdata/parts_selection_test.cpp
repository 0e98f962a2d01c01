/*
 * Drives the part and work selection dialogs over a test database and checks what they hand back
 * to a calculation or an act. A test prepares a card item and passes exec() to answerWindows
 * together with a lambda that plays the user while the dialog is open. The dialog works on the
 * item it was given, so after "apply" the test reads the result from the item's record. An
 * expected message has to be announced before the click that raises it.
 */
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "shared/picture_view.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QCheckBox>

namespace {

using testing::ElementsAre;

constexpr auto kFogLamps = "Фары противотуманные светодиодные, комплект"; // priced in dollars only
constexpr auto kSedan = "Светлояр Иволга 1.6 седан";

class PartsSelection : public ProgramTest {
protected:
    PartsSelection() { connectAs(AccessMode::User); }

    CReportControl& grid(QWidget& dialog, const QString& name)
    {
        return control<CReportControl>(dialog, name);
    }

    // The search goes on after the click, so the grid may be read only once isSearching() has
    // turned false. The cast is unchecked: the dialog passed here must be a CPartsSelectDlg.
    void search(QWidget& dialog, const QString& name)
    {
        type(dialog, "name", name);
        click(dialog, "search");
        waitForSearch([&] { return static_cast<CPartsSelectDlg&>(dialog).isSearching(); });
    }
    /// Focuses the found part and adds it.
    void add(QWidget& dialog, const QString& part)
    {
        // "addPart" takes the focused row, which is why a cell is clicked first. The part must
        // already be listed, so a search that finds it has to come before.
        CReportControl& found = grid(dialog, "foundParts");
        clickCell(found, rowWith(found, part), 1);
        click(dialog, "addPart");
    }
};

// Row states matter here: a part marked Deleted still occupies its number, and "apply" must return
// it unchanged beside the new one.
TEST_F(PartsSelection, ACalculationTakesPartsAtItsPricesConvertedWhereNeededAndEachNumberOnce)
{
    CConclCardItem calculation;
    startCalculationOfTheFirstModel(calculation);
    // This row exists in memory only. It gives the dialog a Deleted part whose number the later
    // search finds again.
    __CONCL_PARTS bumper;
    bumper.ID = 77;
    bumper.RowState = RowState::Deleted;
    bumper.FULL_NUM = "3140-2803015";
    bumper.NAME = "Бампер передний";
    calculation.record.parts.append(bumper);

    answerWindows([&] { CPartsSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      EXPECT_EQ(textOf(dialog, "applicability"), QString("Модель ") + kSedan);
                      search(dialog, "светодиодные");
                      CReportControl& found = grid(dialog, "foundParts");
                      ASSERT_THAT(gridRows(found), ElementsAre(QString("3140-3743020|") + kFogLamps +
                                                               "|8 211,00|01.09.2024")); // 85 $ * 92 + 5 %
                      const GridItem& price = *found.recordAt(0)->item(2);
                      // Column 2 holds the price. Its colour and tooltip are what tell a converted
                      // price from one stored in roubles.
                      EXPECT_EQ(found.styleOf(found.cellAt(0, 2)).color, QColor(0, 150, 0));
                      EXPECT_EQ(price.toolTip(), "Цена сконвертирована из USD");

                      // Without conversion only roubles count.
                      control<QCheckBox>(dialog, "convert").click();
                      // With conversion off, the dollar price counts as no price: both the price
                      // and its date go blank, but the part stays listed.
                      EXPECT_EQ(gridRows(found).at(0), QString("3140-3743020|") + kFogLamps + "||");
                      // Conversion must be on again before the part is added, because the
                      // calculation is to receive the rouble price.
                      control<QCheckBox>(dialog, "convert").click();
                      add(dialog, kFogLamps);

                      // The calculation has that number, although it is marked Deleted.
                      messages.expect("Деталь с таким номером уже есть в списке.");
                      search(dialog, "бампер передний");
                      add(dialog, "Бампер передний");
                      // The refused bumper leaves no third row; the one shown is the row the
                      // calculation came with, at 0,00 because no cost was set for it.
                      EXPECT_THAT(gridRows(grid(dialog, "addedParts")),
                                  ElementsAre("|3140-2803015|Бампер передний|1|0,00",
                                              QString("|3140-3743020|") + kFogLamps + "|1|8 211,00"));
                      screenshot(dialog, "parts-selection");
                      click(dialog, "apply");
                  }});

    const CVectorOfPtr<__CONCL_PARTS>& parts = calculation.record.parts;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].RowState, RowState::Deleted);
    EXPECT_EQ(parts[1].PARTS_ID, 1055);
    // The record holds the number behind the cell text "8 211,00": 85 * 92 = 7820, and 5 % of
    // that, 391, makes 8211.
    EXPECT_DOUBLE_EQ(parts[1].COST, 8211);
    EXPECT_EQ(parts[1].RowState, RowState::New);
}

// One dialog serves the whole table of cases. Each case types into all four fields, so an empty
// string also clears what the case before it left there.
TEST_F(PartsSelection, TheSearchKeepsToTheApplicabilityAndEveryCriterion)
{
    CAktCardItem act;
    ASSERT_TRUE(act.LoadRecord(1));
    struct Case {
        // Only the beginning of a list entry, since the rest may name the vehicle, as in "Модель
        // Светлояр Иволга 1.6 седан".
        const char* applicability;
        QString modelCode, number, suffix, name;
        qint64 expected; ///< parts found
    };
    // The numbers show how criteria match: "3701" finds parts whose CHN is 3701010, so a partial
    // number is enough, and "передний бампер" finds parts although the words are stored the other
    // way round. The apostrophe in the last name must reach the query as plain text and give zero
    // rows, not an error.
    const Case cases[] = {
        {"Любая модель", {}, {}, {}, {}, count("PARTS")},
        // The alternator fits the engines, and the tailgate the sedan's sisters, not the sedan itself.
        {"Модель ", {}, "3701", {}, {}, 0},
        {"Любая модель", {}, "3701", {}, {}, count("PARTS where CHN='3701010'")},
        {"Модель ", {}, "6300", {}, {}, 0},
        {"Модели семейства ", {}, "6300", {}, {}, 2},
        {"Любая модель", "na20", "2803015", {}, {}, 2},
        {"Любая модель", {}, "2803015", "10", {}, count("PARTS where CHN='2803015' and CHNSYF='10'")},
        {"Модель ", {}, {}, {}, "передний бампер", 2},
        {"Любая модель", {}, {}, {}, "д'Артаньян", 0},
    };
    answerWindows([&] { CPartsSelectDlg(act, PartsSelectMode::Damages, &frame()).exec(); },
                  {[&](QWidget& dialog) {
                      for (const Case& test : cases) {
                          SCOPED_TRACE((test.applicability + test.number + test.name).toStdString());
                          auto& applicability = control<QComboBox>(dialog, "applicability");
                          // choose() gets the full text of the entry, so the prefix is first
                          // looked up among the items.
                          for (int i = 0; i < applicability.count(); ++i) {
                              if (applicability.itemText(i).startsWith(test.applicability))
                                  choose(dialog, "applicability", applicability.itemText(i));
                          }
                          type(dialog, "modelCode", test.modelCode);
                          type(dialog, "number", test.number);
                          type(dialog, "suffix", test.suffix);
                          search(dialog, test.name);
                          EXPECT_EQ(grid(dialog, "foundParts").rowCount(), test.expected);
                      }
                      click(dialog, "cancel");
                  }});
}

// The mode decides about duplicates: ReplacedParts refuses a part already listed, while Damages
// accepts it again, since one part can have several damages.
TEST_F(PartsSelection, AnActReplacesAPartOnceAndItsDamagesMayNameAPartTwice)
{
    CAktCardItem act;
    ASSERT_TRUE(act.LoadRecord(1)); // replaces the battery
    answerWindows([&] { CPartsSelectDlg(act, PartsSelectMode::ReplacedParts, &frame()).exec(); },
                  {[&](QWidget& dialog) {
                      search(dialog, "глушитель основной");
                      add(dialog, "Глушитель основной");
                      messages.expect("Эта деталь уже есть в списке заменяемых деталей.");
                      add(dialog, "Глушитель основной");
                      // The battery is refused because of the row loaded with the act, the
                      // silencer before it because of a row added in this same dialog.
                      messages.expect("Эта деталь уже есть в списке заменяемых деталей.");
                      search(dialog, "батарея");
                      add(dialog, "Батарея аккумуляторная");

                      // Once the stored row is deleted, the part may come again.
                      CReportControl& added = grid(dialog, "addedParts");
                      // Deleting a stored row only marks it, so it stays as row 0 of the grid.
                      // Unlike in a calculation, such a row no longer blocks its part.
                      EXPECT_TRUE(chooseInRowMenu(added, rowWith(added, "Батарея"), "Удалить"));
                      add(dialog, "Батарея аккумуляторная");
                      EXPECT_THAT(gridRows(added), ElementsAre("|3140-3703010|Батарея аккумуляторная",
                                                               "|3140-1201005|Глушитель основной",
                                                               "|3140-3703010|Батарея аккумуляторная"));
                      EXPECT_EQ(added.recordAt(0)->GetRowState(), RowState::Deleted);
                      EXPECT_FALSE(grid(dialog, "foundParts").column(2).visible);
                      click(dialog, "apply");
                  }});
    // Saving and loading again proves what reached the database: the deleted battery row is gone
    // and the new one is stored, which leaves two parts and not three.
    ASSERT_TRUE(act.UpdateRecord());
    ASSERT_TRUE(act.LoadRecord(1));
    EXPECT_THAT(valuesOf(act.record.replacedParts, &__REPLACE_PARTS::PARTS_ID),
                testing::UnorderedElementsAre(1009, 1046));

    answerWindows([&] { CPartsSelectDlg(act, PartsSelectMode::Damages, &frame()).exec(); },
                  {[&](QWidget& dialog) {
                      search(dialog, "капот");
                      add(dialog, "Капот");
                      add(dialog, "Капот");
                      click(dialog, "apply");
                  }});
    const CVectorOfPtr<__AKTS_DAMAGES>& damages = act.record.damages;
    // The act may bring damages of its own, so only the last two are examined. The assertion keeps
    // both indexes, size - 1 and size - 2, within the list.
    ASSERT_GE(damages.size(), 2);
    for (const int last : {1, 2}) {
        EXPECT_EQ(damages[damages.size() - last].PART_NUM, "8402010");
        EXPECT_EQ(damages[damages.size() - last].RowState, RowState::New);
    }
}

TEST_F(PartsSelection, AVehicleWithoutWorksPartsOrPictureGivesEmptyLists)
{
    // The new modification has nothing attached to it, so empty results come from the vehicle and
    // not from a criterion.
    execute("insert into MOD_MOD (ID, MODELS_ID, VEH_TYPE_ID, NAME) values (99, 6, 6, 'Стрепет Пустой')");
    CConclCardItem calculation;
    calculation.NewRecord();
    calculation.record.act.MOD_MOD_ID = 99;
    calculation.record.concl.MONEY_ID = 1;
    answerWindows([&] { CPartsSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      EXPECT_TRUE(control<PictureView>(dialog, "vehiclePicture").pictureRect().isEmpty());
                      // An empty name sets no condition. The list is still empty because the
                      // search stays with the vehicle's own model unless another applicability is
                      // chosen.
                      search(dialog, "");
                      EXPECT_EQ(grid(dialog, "foundParts").rowCount(), 0);
                      EXPECT_EQ(grid(dialog, "foundParts").emptyText(),
                                "Нет элементов для просмотра в данном представлении.");
                      // Applying with nothing chosen must be harmless; the record's lists are
                      // checked for that at the end.
                      click(dialog, "apply");
                  }});
    answerWindows([&] { CWorksSelectDlg(calculation, &frame()).exec(); }, {[&](QWidget& dialog) {
                      type(dialog, "name", "");
                      click(dialog, "search");
                      // These steps are written out because the fixture's search() casts to the
                      // parts dialog, and this is the works dialog.
                      waitForSearch([&] { return static_cast<CWorksSelectDlg&>(dialog).isSearching(); });
                      EXPECT_EQ(grid(dialog, "foundWorks").rowCount(), 0);
                      click(dialog, "apply");
                  }});
    EXPECT_TRUE(calculation.record.parts.empty());
    EXPECT_TRUE(calculation.record.works.empty());
}

} // namespace
