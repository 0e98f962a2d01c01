// The act window as a user works in it, and what reaches the database.

#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/parts_selection.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QTest>

namespace {

using enum MessageResult;

// The demonstration acts in list order: А-2024/001 to 005 are acts 1 to 5; 1 to 3 have calculations.
class ActCard : public ProgramTest {
protected:
    // Leaves the card on the act at `position`, counted from 1, by pressing next position - 1
    // times: for 4 that is three presses, from А-2024/001 to А-2024/004. The count holds only
    // because the card opens on the first act.
    QWidget& openAct(AccessMode mode, int position = 1)
    {
        connectAs(mode);
        QWidget& card = openFromRibbon(Command::Acts);
        for (int i = 1; i < position; ++i)
            click(card, "next");
        return card;
    }

    static CReportControl& grid(const QWidget& card, const QString& name)
    {
        return control<CReportControl>(card, name);
    }

    // Finds one entry by its full text and throws unless there is exactly one, so a duplicate name
    // fails the test just as a missing one does.
    static QListWidgetItem& extra(const QWidget& card, const QString& text)
    {
        auto& list = control<QListWidget>(card, "extras");
        const auto found = list.findItems(text, Qt::MatchExactly);
        if (found.size() != 1)
            throw std::runtime_error("no such equipment");
        return *found.front();
    }

    /// The first equipment of the list in that state; null without one.
    static QListWidgetItem* firstExtra(const QWidget& card, Qt::CheckState state)
    {
        // The wildcard "*" matches every text, so the loop goes through the whole list in its
        // order.
        for (QListWidgetItem* entry :
             control<QListWidget>(card, "extras").findItems("*", Qt::MatchWildcard)) {
            if (entry->checkState() == state)
                return entry;
        }
        return nullptr;
    }

    // Flips the tick as a user does, with Space on the current entry. Unlike setCheckState, the
    // key has no effect on an entry or a list that is disabled, so a test that toggles also proves
    // that ticking is allowed. The entry must be made current first, because the key goes to the
    // current one.
    static void toggle(const QWidget& card, QListWidgetItem& entry)
    {
        auto& list = control<QListWidget>(card, "extras");
        list.setFocus();
        list.setCurrentItem(&entry);
        QTest::keyClick(&list, Qt::Key_Space);
    }
};

// Looks at the card with the weakest rights: the commands that change data are off on the first
// act, and on each of the four grid pages the grid is closed to editing.
TEST_F(ActCard, AViewerOpensEveryPageAndChangesNothing)
{
    QWidget& card = openAct(AccessMode::Viewer);
    EXPECT_EQ(card.windowTitle(), "Акт осмотра [ 1 из 5 ]");
    EXPECT_EQ(textOf(card, "number"), "А-2024/001");
    screenshot(card, "act-parameters");
    for (const char* name : {"create", "edit", "delete", "save"})
        EXPECT_FALSE(control(card, name).isEnabled()) << name;
    EXPECT_FALSE(control(card, "owner").isEnabled());
    // The act's calculation may be looked at; a new one may not be started.
    EXPECT_TRUE(control(card, "calculation").isEnabled());
    // Three presses lead from act 1 to act 4, which has no calculation. The same button that was
    // open on act 1 is now off, since a viewer could only start a new one here.
    for (int position = 1; position < 4; ++position)
        click(card, "next");
    EXPECT_EQ(textOf(card, "number"), "А-2024/004");
    EXPECT_FALSE(control(card, "calculation").isEnabled());
    // The loop below demands at least one row in every grid, so it runs on the first act again and
    // not on act 4.
    click(card, "first");
    // Tab captions paired with the object names of the grids on them; the names also go into the
    // names of the screenshots.
    const std::pair<const char*, const char*> pages[] = {{"Оборудование", "replacedParts"},
                                                         {"Работы", "works"},
                                                         {"Повреждения", "damages"},
                                                         {"Фотографии", "photos"}};
    for (const auto& [caption, gridName] : pages) {
        showTab(card, caption);
        EXPECT_FALSE(grid(card, gridName).isEditable()) << caption;
        // The two states are joined by "or" inside EXPECT_FALSE, so one enabled button of the pair
        // is enough to fail.
        EXPECT_FALSE(control(card, "add").isEnabled() || control(card, "remove").isEnabled()) << caption;
        EXPECT_GT(grid(card, gridName).rowCount(), 0) << caption;
        screenshot(card, QString("act-") + gridName);
    }
    showTab(card, "Список актов");
    // The list has to agree with the 5 in the window title.
    EXPECT_EQ(gridRows(grid(card, "list")).size(), 5);
    screenshot(card, "act-list");
}

// The right to edit and delete depends on both the mode and the act: a user is stopped at act 1,
// which has a calculation, and let through at act 4, while an administrator may change act 1 too.
TEST_F(ActCard, AnActWithACalculationIsForAdministratorsOnly)
{
    struct Case {
        AccessMode mode;
        int position;
        bool editable;
    };
    for (const Case& each : {Case{AccessMode::User, 1, false}, Case{AccessMode::User, 4, true},
                             Case{AccessMode::Admin, 1, true}}) {
        QWidget& card = openAct(each.mode, each.position);
        EXPECT_EQ(control(card, "edit").isEnabled(), each.editable) << each.position;
        EXPECT_EQ(control(card, "delete").isEnabled(), each.editable) << each.position;
        // The next round connects again in another mode, so this round's card is closed and the
        // events are settled before it.
        card.close();
        settle();
    }
}

// Follows the tick box and the mileage field together: a tick puts 0 in the field and locks it,
// clearing the tick opens it. The test then saves both a refused and an accepted state.
TEST_F(ActCard, AnUnreliableOdometerMeansNoMileage)
{
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    auto& box = control<QCheckBox>(card, "unreliableOdometer");
    EXPECT_FALSE(box.isChecked());
    // The field groups the thousands, while the column holds the plain 38500 that the query below
    // looks for.
    EXPECT_EQ(textOf(card, "mileage"), "38 500");
    box.click();
    EXPECT_EQ(textOf(card, "mileage"), "0");
    EXPECT_FALSE(control(card, "mileage").isEnabled());
    box.click();
    EXPECT_TRUE(control(card, "mileage").isEnabled());
    // A negative mileage is refused, and nothing is stored.
    type(card, "mileage", "-5");
    messages.expect("Пробег не может быть отрицательным.");
    // The refusal must be announced before this press, because the message comes up while the
    // click is being handled.
    click(card, "save");
    EXPECT_EQ(count("AKTS where ID=4 and ACT_PROBEG=38500"), 1);
    // Save is still enabled, so the card has stayed in editing and the next steps go on from the
    // same state.
    EXPECT_TRUE(control(card, "save").isEnabled());
    // The tick replaces the refused -5 with 0, and that is what lets the next save through.
    box.click();
    // The apostrophe in the address would end an SQL string literal, so the saved text must come
    // back with it intact.
    type(card, "place", "г. Верхнеозёрск, ул. O'Нила, 1");
    click(card, "save");
    // The conditions carry most of the check: the row is found only if the ticked box was stored
    // as PROBEG_OK=0, the mileage as 0 and a modifying user was recorded. The comparison then
    // covers the address.
    EXPECT_EQ(value<QString>("select PLACE from AKTS where ID=4 and PROBEG_OK=0 and ACT_PROBEG=0 and "
                             "MODIFY_USER is not null"),
              "г. Верхнеозёрск, ул. O'Нила, 1");

    // Act 5 with its unreliable odometer, then act 4 again, whose field is open once more in editing.
    click(card, "next");
    EXPECT_FALSE(control(card, "mileage").isEnabled());
    click(card, "previous");
    click(card, "edit");
    // Act 4 was saved with the box ticked, so this press clears it.
    box.click();
    EXPECT_TRUE(control(card, "mileage").isEnabled());
}

// The field formats digits as they come, and whether the time can exist is judged only at the
// save.
TEST_F(ActCard, TypedDigitsFillTheHoursAndThenTheMinutesOfTheTime)
{
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    // Keys typed and the text they must leave. After four digits the rest is dropped, so 103059
    // gives 10:30; a letter is skipped, so 1o3 gives 13, too short for a colon. A typed colon
    // stays where it is. The impossible 2599 must come last, because the refused save below uses
    // the text it leaves in the field.
    const std::pair<const char*, const char*> typed[] = {{"1030", "10:30"}, {"2359", "23:59"},
                                                         {"9:05", "9:05"},  {"103059", "10:30"},
                                                         {"1o3", "13"},     {"2599", "25:99"}};
    for (const auto& [keys, shown] : typed) {
        type(card, "time", keys);
        EXPECT_EQ(textOf(card, "time"), shown) << keys;
    }
    // A time that cannot exist is refused, and nothing is stored.
    messages.expect("Неверное время: 25:99");
    click(card, "save");
    // "is distinct from" counts a null as different too, so the row is found whether act 4 has no
    // time or another one. It also shows that 07:45 was not there before the last save stores it.
    EXPECT_EQ(count("AKTS where ID=4 and AKT_TIME is distinct from '07:45:00'"), 1);
    type(card, "time", "0745");
    click(card, "save");
    EXPECT_EQ(count("AKTS where ID=4 and AKT_TIME='07:45:00'"), 1);
}

// Searches twice through the mask, first with a range that a single act meets, then with a text
// that none does.
TEST_F(ActCard, AMaskFindsByMonthsOfProductionAndByText)
{
    QWidget& card = openAct(AccessMode::User);
    click(card, "mask");
    type(card, "produced", "03.2010");
    type(card, "producedTo", "05.2011");
    screenshot(card, "act-mask"); // the ends of the ranges stand beside their starts
    click(card, "search");
    // Title and number are joined to check in one comparison that there is one hit and that it is
    // the third act.
    EXPECT_EQ(card.windowTitle() + textOf(card, "number"), "Акт осмотра [ 1 из 1 ]А-2024/003");

    click(card, "mask");
    // The apostrophe must be searched for as a character. An empty result with 0 из 0 in the title
    // is the expected outcome, not an error from the query.
    type(card, "registration", "0'");
    click(card, "search");
    EXPECT_EQ(card.windowTitle(), "Акт осмотра [ 0 из 0 ]");
}

// Ticks are links between the act and the equipment list. Changing them may touch the rows in
// AKTS_EXTRAS, but not the list itself in EXTRAS.
TEST_F(ActCard, EquipmentIsTickedAndItsLinksAloneAreStored)
{
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    showTab(card, "Оборудование");
    screenshot(card, "act-equipment-edit");
    QListWidgetItem* ticked = firstExtra(card, Qt::Checked);
    ASSERT_TRUE(ticked);
    // From here on the entry is looked up by its text, so the test does not rely on the list
    // keeping the same item objects when the page is shown again or the act is saved.
    const QString name = ticked->text();
    toggle(card, *ticked);
    // Going to another page and back proves that the cleared tick lives longer than one showing of
    // the page.
    showTab(card, "Работы");
    showTab(card, "Оборудование");
    EXPECT_EQ(extra(card, name).checkState(), Qt::Unchecked);
    toggle(card, extra(card, name));
    click(card, "save"); // ticked again, the item is no change at all
    // The act still has no modification date, so a save without a net change does not mark it as
    // modified.
    EXPECT_EQ(count("AKTS where ID=4 and MODIFY_DATE is not null"), 0);

    const qint64 extras = count("EXTRAS");
    click(card, "edit");
    toggle(card, extra(card, name));
    click(card, "save");
    // One tick was cleared and one link is left, so act 4 must start with two links for this to
    // hold.
    EXPECT_EQ(count("AKTS_EXTRAS where AKTS_ID=4"), 1);
    EXPECT_EQ(count("EXTRAS"), extras);
}

// Covers the two edits that can be taken back, name and norm, and then the deletion of a complex
// together with its operations.
TEST_F(ActCard, WorksAreRenamedRepricedAndDeletedWithTheirOperations)
{
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    showTab(card, "Работы");
    CReportControl& works = grid(card, "works");
    screenshot(card, "act-works-edit");
    const qint64 before = count("AKTS_WORKS where AKTS_ID=4");
    // Taken from the row with the lowest ID, which has to be the one the grid shows first, since
    // the edits below go to row 0.
    const QString catalogueName =
        value<QString>("select first 1 NAME from AKTS_WORKS where AKTS_ID=4 order by ID");

    editCell(works, 0, 3, "Своё название");
    EXPECT_THAT(gridRows(works)[0].toStdString(), testing::HasSubstr("Своё название"));
    // Typing the catalogue's name again must clear the user's own name and not store a copy of it.
    editCell(works, 0, 3, catalogueName);
    editCell(works, 0, 5, "7,5");
    // Emptying the norm after 7,5 must bring back the base norm.
    editCell(works, 0, 5, "");
    click(card, "save");
    // Both edits were undone, so no row may differ from its base. A null NAME_USER does not
    // satisfy the comparison and passes like an empty one.
    EXPECT_EQ(count("AKTS_WORKS where AKTS_ID=4 and (NAME_USER<>'' or NORM<>NORM_BASE)"), 0);

    // A complex with operations: Yes takes them along; they stay in sight until saved.
    const qint64 complexes =
        count("AKTS_WORKS where AKTS_ID=4 and IS_KOMPLEX=1 and PARENT_KOMPLEX_ID is null");
    ASSERT_GT(complexes, 0);
    const qint64 complexId = value(
        "select first 1 ID from AKTS_WORKS where AKTS_ID=4 and IS_KOMPLEX=1 and PARENT_KOMPLEX_ID is null "
        "order by ID");
    click(card, "edit");
    // Remove works on the focused row, so the complex is found by its ID first, wherever the grid
    // shows it.
    ASSERT_TRUE(works.FocusRecordById(complexId));
    const int rows = works.rowCount();
    messages.expect("Удалить все сопутствующие операции для этой работы?", Yes);
    click(card, "remove");
    // The rows are only marked as deleted until the save, so their number does not change yet.
    EXPECT_EQ(works.rowCount(), rows);
    click(card, "save");
    // Strictly less than before - 1 means at least two rows are gone: the complex and one or more
    // of its operations. With 10 rows before, at most 8 may be left.
    EXPECT_LT(count("AKTS_WORKS where AKTS_ID=4"), before - 1);
    EXPECT_EQ(count(QString("AKTS_WORKS where ID=%1 or PARENT_WORK_ID=%1").arg(complexId)), 0);
}

// Loads damages from the act's works, then compares how a new and a stored row are removed, and
// ends with a part for which no texts can be offered.
TEST_F(ActCard, DamagesComeFromTheWorksOnceAndNewOnesLeaveAtOnce)
{
    execute("delete from AKTS_DAMAGES where ID=28"); // the mirror, which a work replaces
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    showTab(card, "Повреждения");
    CReportControl& damages = grid(card, "damages");
    const int stored = damages.rowCount();
    inModalWindow([&] { click(card, "fromWorks"); },
                  [&](QWidget& dialog) {
                      screenshot(dialog, "act-damages-from-works");
                      CReportControl& parts = grid(dialog, "parts");
                      // In each row bold type and a tick that can be changed must go together, so
                      // a mismatch either way fails.
                      for (int row = 0; row < parts.rowCount(); ++row) // the listed parts cannot be unticked
                          EXPECT_EQ(parts.canCheck(parts.cellAt(row, 0)), parts.recordAt(row)->isBold());
                      // Nothing is ticked here, so what loads is what the dialog had ticked
                      // itself: the one mirror row that was deleted above.
                      click(dialog, "load");
                  });
    const int loaded = damages.rowCount();
    ASSERT_EQ(loaded, stored + 1);
    EXPECT_EQ(gridRows(damages).back(), "|Зеркало наружное правое||Замена");

    // A new row goes at once, a stored one only when the act is saved.
    damages.focusRow(loaded - 1);
    click(card, "remove");
    EXPECT_EQ(damages.rowCount(), stored);
    damages.focusRow(0);
    click(card, "remove");
    EXPECT_EQ(damages.rowCount(), stored);
    // Row 0 is still in sight although marked for deletion, so the second stored damage keeps
    // index 1.
    editCell(damages, 1, 2, "Трещина");
    click(card, "save");
    EXPECT_EQ(count("AKTS_DAMAGES where AKTS_ID=4"), stored - 1);
    EXPECT_EQ(count("AKTS_DAMAGES where AKTS_ID=4 and DAMAGE='Трещина'"), 1);

    // A part number too short for a subgroup has no damage texts to offer.
    execute("update AKTS_DAMAGES set PART_NUM='12' where AKTS_ID=4");
    click(card, "edit");
    damages.focusCell(0, 2);
    messages.expect("Для данной детали список повреждений пуст.");
    // F4 asks for the choices of the focused damage cell; here the expected message takes the
    // place of a list.
    QTest::keyClick(&damages, Qt::Key_F4);
}

TEST_F(ActCard, APhotographIsKeptFromTheMomentItIsChosen)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = scratchPath("снимок.png");
    ASSERT_TRUE(image.save(path));
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    showTab(card, "Фотографии");
    CReportControl& photos = grid(card, "photos");
    const int stored = photos.rowCount();
    inModalWindow([&] { click(card, "add"); },
                  [&](QWidget& dialog) {
                      auto& files = static_cast<QFileDialog&>(dialog);
                      files.selectFile(path);
                      // accept is protected in QFileDialog, so it is called by name through the
                      // meta-object.
                      QMetaObject::invokeMethod(&files, "accept");
                  });
    ASSERT_EQ(photos.rowCount(), stored + 1);
    ASSERT_TRUE(photos.recordAt(stored)->item(1)->picture());
    editCell(photos, stored, 2, "Снимок с телефона");
    // With the file gone before the save, the picture can only come from what the card took in
    // when it was chosen.
    QFile::remove(path);
    click(card, "save");
    EXPECT_EQ(count("AKTS_PHOTOS where AKTS_ID=4 and NOTE='Снимок с телефона' and PHOTO is not null"), 1);
    // Stored now, it is read back from the database.
    ASSERT_EQ(photos.rowCount(), stored + 1);
    EXPECT_TRUE(photos.recordAt(stored)->item(1)->picture());
    screenshot(card, "act-photos-edit");
}

} // namespace

namespace {

// Fills the act from two choosers, one for the model and one for parts, and checks both the card
// and the stored references.
TEST_F(ActCard, TheVehicleComesFromTheModelsAndAReplacedPartFromTheCatalogue)
{
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    inModalWindow([&] { click(card, "chooseModel"); },
                  [&](QWidget& dialog) {
                      type(dialog, "find", "универсал");
                      // The assertion leaves only this lambda when it fails; the test itself goes
                      // on after the window.
                      ASSERT_TRUE(static_cast<CSelectModelDlg&>(dialog).OnSearch());
                      click(dialog, "choose");
                  });
    EXPECT_EQ(textOf(card, "model"), "Светлояр Иволга 1.6 универсал");

    showTab(card, "Оборудование");
    CReportControl& replaced = grid(card, "replacedParts");
    const int before = replaced.rowCount();
    answerWindows([&] { click(card, "add"); }, {[&](QWidget& dialog) {
                      type(dialog, "name", "глушитель основной");
                      click(dialog, "search");
                      // The search runs on after the click, so the rows may be read only when it
                      // is no longer under way.
                      waitForSearch([&] { return static_cast<CPartsSelectDlg&>(dialog).isSearching(); });
                      CReportControl& found = control<CReportControl>(dialog, "foundParts");
                      clickCell(found, rowWith(found, "Глушитель основной"), 1);
                      click(dialog, "addPart");
                      click(dialog, "apply");
                  }});
    EXPECT_EQ(replaced.rowCount(), before + 1);
    click(card, "save");
    EXPECT_EQ(count("AKTS where ID=4 and MOD_MOD_ID=3"), 1);
    // The join through PARTS checks that the stored link leads to the chosen part and not merely
    // that some row was added.
    EXPECT_EQ(count("REPLACE_PARTS R join PARTS P on P.ID=R.PARTS_ID where R.AKTS_ID=4 and P.CHN='1201005'"),
              1);
}

// A user who may not edit act 1 may still start another calculation of it. The new card is filled
// from the act, opens the wear window and is then given up.
TEST_F(ActCard, ANewCalculationIsMadeFromItAndRatesItsWear)
{
    QWidget& card = openAct(AccessMode::User, 1); // has a calculation already
    const qint64 works = count("AKTS_WORKS where AKTS_ID=1");
    ASSERT_GT(works, 0);
    inModalWindow([&] { click(card, "calculation"); },
                  [&](QWidget& calculation) {
                      // A new calculation of the act, not the one it has.
                      EXPECT_TRUE(control(calculation, "save").isEnabled());
                      EXPECT_FALSE(control(calculation, "edit").isEnabled());
                      EXPECT_EQ(textOf(calculation, "act"), "А-2024/001");
                      EXPECT_EQ(textOf(calculation, "number"), "");
                      showTab(calculation, "Работы");
                      // The new calculation must bring at least the works of the act; it may have
                      // further rows.
                      EXPECT_GE(grid(calculation, "grid").rowCount(), works);
                      showTab(calculation, "Параметры");
                      inModalWindow([&] { click(calculation, "wearCalculator"); },
                                    [&](QWidget& wear) {
                                        EXPECT_EQ(wear.objectName(), "wearCalculator");
                                        click(wear, "cancel");
                                    });
                      // Left unsaved, the new calculation stores nothing.
                      messages.expect("Данные были изменены.", MessageResult::No);
                      click(calculation, "close");
                  });
    // The one calculation that act 1 had before is still the only one.
    EXPECT_EQ(count("CONCLUSIONS where AKTS_ID=1"), 1);
}

} // namespace

// Makes one change in each of several tables, so that a save consists of several writes, and lets
// each be refused in turn.
TEST_F(ActCard, EachWriteOfASaveMayFailAndLeavesTheActAsItWasWithTheEditsShown)
{
    const qint64 extras = count("AKTS_EXTRAS where AKTS_ID=4");
    QWidget& card = openAct(AccessMode::User, 4);
    click(card, "edit");
    type(card, "place", "г. Верхнеозёрск, ул. Новая, 7");
    showTab(card, "Оборудование");
    QListWidgetItem* unticked = firstExtra(card, Qt::Unchecked);
    ASSERT_TRUE(unticked);
    const QString equipment = unticked->text();
    toggle(card, *unticked);
    showTab(card, "Работы");
    editCell(grid(card, "works"), 0, 3, "Своё название");
    showTab(card, "Повреждения");
    CReportControl& damages = grid(card, "damages");
    const int damageRows = damages.rowCount();
    // Two rows are needed: row 1 gets a new text and row 0 is removed.
    ASSERT_GT(damageRows, 1);
    editCell(damages, 1, 2, "Трещина");
    damages.focusRow(0);
    click(card, "remove");

    // The first function is the save, the second checks what the card shows after a refusal. The
    // queries that follow expect the edits in the database, so the run has to end with a save that
    // goes through.
    refuseEachWriteOf(
        [&] { click(card, "save"); },
        [&] {
            EXPECT_TRUE(control(card, "save").isEnabled());
            EXPECT_EQ(textOf(card, "place"), "г. Верхнеозёрск, ул. Новая, 7");
            EXPECT_EQ(extra(card, equipment).checkState(), Qt::Checked);
            EXPECT_THAT(gridRows(grid(card, "works"))[0].toStdString(), testing::HasSubstr("Своё название"));
            EXPECT_THAT(gridRows(damages).join('\n').toStdString(), testing::HasSubstr("Трещина"));
        });
    EXPECT_EQ(value<QString>("select PLACE from AKTS where ID=4"), "г. Верхнеозёрск, ул. Новая, 7");
    EXPECT_EQ(count("AKTS_WORKS where AKTS_ID=4 and NAME_USER='Своё название'"), 1);
    // Exactly one row fewer and one link more, however often the save was tried: a repeated
    // attempt may neither delete nor insert twice.
    EXPECT_EQ(count("AKTS_DAMAGES where AKTS_ID=4"), damageRows - 1);
    EXPECT_EQ(count("AKTS_DAMAGES where AKTS_ID=4 and DAMAGE='Трещина'"), 1);
    EXPECT_EQ(count("AKTS_EXTRAS where AKTS_ID=4"), extras + 1);
}
