/*
 * Exercises the price list of parts, the part editor and the check for duplicate numbers against
 * the database. The list is opened at its first use and remembered, so a test connects in its
 * access mode first and goes through reopen() to get a new window. Deletions are marks in the list
 * until it is saved, while the editor writes a part with its links and prices by its own save.
 * OwnPart starts from one part of the user's own, inserted before any window exists. Questions and
 * refusals are queued before the click that brings them up.
 */
#include "db/settings.h"
#include "db/tables/parts.h"
#include "refdata/catalogue/part_editor.h"
#include "shared/check_tree.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

using enum MessageResult;

constexpr auto kInUse = "Эта деталь уже используется";
// An SQL expression and not a date: it goes into the query without quotes and the server fills in
// the day. Dates shown in a window are compared with QDate::currentDate() instead.
constexpr auto kToday = "current_date";
constexpr qint64 kRouble = 1;

// Item indexes of the editor's price grid, for editing a cell. pricesShown() leaves the status
// out, so its rows begin with the source.
enum PriceColumn { PriceStatus, PriceSource, PriceCost, PriceDate };

/// Clicks the box of the item with that text, unfolding what is above it.
void tick(const QWidget& window, const QString& treeName, const QString& text)
{
    auto& tree = control<CCheckTreeCtrl>(window, treeName);
    // Looks through all levels for the exact text and takes the first match, so the text should
    // occur only once in the tree.
    const auto items = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.isEmpty())
        throw std::runtime_error("no such item: " + text.toStdString());
    // Has to come before the rectangle is asked for: scrolling to an item unfolds its parents, and
    // an item inside a folded branch has no visible rectangle.
    tree.scrollToItem(items.front());
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = tree.visualItemRect(items.front());
    // Without this feature set the style reserves no place for a box and the rectangle below would
    // be of no use.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // Lets the style say where the box is, so that the click hits it and not the item's text,
    // whatever style is in force.
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
}

/// The rows without their first columns, such as the number and the status.
QStringList rowsAfter(const QTreeView& grid, int columns)
{
    // section() with only a start keeps everything from that column on: dropping 2 of "a|b|c|d"
    // leaves "c|d". There is still one entry for each row, so an index here is also the row in the
    // grid.
    QStringList rows = gridRows(grid);
    for (QString& row : rows)
        row = row.section('|', columns);
    return rows;
}

QStringList pricesShown(const QWidget& editor)
{
    return rowsAfter(control<CReportControl>(editor, "prices"), 1);
}

// False for an item that is not in the tree as well as for one that is unticked or ticked only in
// part. The editor test relies on this when a model's modifications leave the list.
bool isTicked(const QWidget& window, const QString& treeName, const QString& text)
{
    const auto items =
        control<CCheckTreeCtrl>(window, treeName).findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return !items.isEmpty() &&
           CCheckTreeCtrl::GetCheckState(items.front()) == CCheckTreeCtrl::CheckState::Checked;
}

class PartPrices : public ProgramTest {
protected:
    // Opens the list on the first call and then returns the same window until reopen() forgets it.
    QWidget& window() { return m_window ? *m_window : *(m_window = &openFromRibbon(Command::PartPrices)); }
    CReportControl& parts() { return control<CReportControl>(window(), "parts"); }
    /// Number, name, price and date.
    QStringList shown() { return rowsAfter(parts(), 2); }

    /// Lists the parts whose number and suffix contain these.
    QStringList search(const QString& number, const QString& suffix = {})
    {
        // Both fields are typed each time, so leaving out the suffix clears the one from the
        // search before. The name and the ticked vehicles are left as they are.
        type(window(), "number", number);
        type(window(), "suffix", suffix);
        click(window(), "search");
        return shown();
    }
    // Gives -1 when no row matches, which the callers check before using it as a row. A '|' at the
    // end of the argument pins the whole number: "1234-2803015|" does not match a number with a
    // suffix.
    int rowStarting(const QString& number)
    {
        const QStringList rows = shown();
        const auto found =
            std::ranges::find_if(rows, [&](const QString& row) { return row.startsWith(number); });
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }

    // Closes the window and forgets it; the new one opens only at the next call of window(). With
    // marks pending the closing asks, so the answer has to be queued before this is called.
    void reopen()
    {
        click(window(), "close");
        settle();
        m_window = nullptr;
    }

    /// Fills a new part's number and name and lets it fit "Светлояр Иволга 1.6 седан".
    static void describeNewPart(QWidget& editor, const QString& modelCode)
    {
        type(editor, "modelCode", modelCode);
        type(editor, "number", "2803015");
        type(editor, "name", "бампер передний усиленный");
        // The model comes first because its tick brings its modifications into the second tree;
        // tick() throws if the item is not there yet.
        tick(editor, "models", "Иволга");
        tick(editor, "modifications", "Светлояр Иволга 1.6 седан");
    }

    qint64 userPartId() { return value("select ID from PARTS where CHNMOD='1234' and CHN='2803015'"); }

private:
    QWidget* m_window = nullptr;
};

TEST_F(PartPrices, APartOfTheUsersOwnIsCreatedAndDeletedWithItsPricesAndLinks)
{
    connectAs(AccessMode::User);
    // Before any search the list holds every part in the database.
    EXPECT_EQ(shown().size(), count("PARTS"));
    screenshot(window(), "part-prices");
    clickCell(parts(), 0, 2);
    EXPECT_FALSE(control(window(), "delete").isEnabled()); // the catalogue's

    inModalWindow([&] { click(window(), "add"); },
                  [&](QWidget& editor) {
                      EXPECT_EQ(editor.windowTitle(), "Новая деталь");
                      type(editor, "number", "2803015");
                      // The editor reports one gap at a time: first the missing name, then that
                      // the part fits no vehicle.
                      messages.expect("Введите наименование детали.");
                      click(editor, "save");
                      type(editor, "modelCode", "1234");
                      type(editor, "name", "бампер передний усиленный");
                      messages.expect("Укажите применяемость детали.");
                      click(editor, "save");
                      tick(editor, "models", "Иволга");
                      tick(editor, "modifications", "Светлояр Иволга 1.6 седан");
                      click(editor, "addPrice");
                      // Each source has one price, and the new row has taken the user's source.
                      // The button comes back when that row is given another source.
                      EXPECT_FALSE(control(editor, "addPrice").isEnabled());
                      auto& prices = control<CReportControl>(editor, "prices");
                      editCell(prices, 0, PriceCost, "1500");
                      screenshot(editor, "part-editor");
                      click(editor, "save");
                  });
    const qint64 id = userPartId();
    // IDs from 10 000 000 on are the user's own parts; the count further down uses the same bound
    // to leave out the catalogue's part of that number.
    EXPECT_GE(id, 10'000'000);
    EXPECT_EQ(count(QString("PARTS_MOD where PARTS_ID=%1 and MOD_MOD_ID=1").arg(id)), 1);
    EXPECT_EQ(
        count(QString("PARTS_MONEY where PARTS_ID=%1 and MONEY_ID=1 and SOURCE_ID=10000 and COST_0=1500 "
                      "and DATE_0=%2")
                  .arg(id)
                  .arg(kToday)),
        1);
    // The name was typed with a small letter and is shown with a capital one.
    EXPECT_EQ(shown().last(), "1234-2803015|Бампер передний усиленный|1 500,00|" +
                                  QDate::currentDate().toString("dd.MM.yyyy"));

    inModalWindow([&] { click(window(), "add"); },
                  [&](QWidget& editor) {
                      // "12340" and the stored "1234" are the same number, because a
                      // four-character model code counts as if a 0 followed it. The new part is
                      // therefore refused as a duplicate.
                      describeNewPart(editor, "12340");
                      messages.expect("Деталь с таким номером уже существует.");
                      click(editor, "save");
                      EXPECT_TRUE(editor.isVisible());
                      click(editor, "cancel");
                  });
    EXPECT_EQ(count("PARTS where CHN='2803015' and ID>=10000000"), 1);

    // A part used by a calculation cannot be deleted. The row is inserted directly and removed
    // again below, so that the second attempt goes through.
    execute(QString("insert into CONCL_PARTS (ID, CONCL_ID, PARTS_ID) values (900, 1, %1)").arg(id));
    search("2803015");
    ASSERT_GE(rowStarting("1234-2803015|"), 0);
    clickCell(parts(), rowStarting("1234-2803015|"), 2);
    ASSERT_TRUE(control(window(), "delete").isEnabled());
    messages.expect(kInUse);
    click(window(), "delete");
    reopen(); // nothing was marked, so nothing is asked
    execute("delete from CONCL_PARTS where ID=900");

    search("2803015");
    clickCell(parts(), rowStarting("1234-2803015|"), 2);
    click(window(), "delete");
    EXPECT_EQ(parts().GetFocusedRecord()->GetRowState(), RowState::Deleted);
    // The click only marks the row; the part is still stored until the question at closing is
    // answered with Yes.
    EXPECT_EQ(count(QString("PARTS where ID=%1").arg(id)), 1);
    messages.expect("Coxpaнить внесенные изменения?", Yes);
    reopen();
    EXPECT_EQ(count(QString("PARTS where ID=%1").arg(id)), 0);
    // The links and prices have to go together with the part.
    EXPECT_EQ(count(QString("PARTS_MOD where PARTS_ID=%1").arg(id)), 0);
    EXPECT_EQ(count(QString("PARTS_MONEY where PARTS_ID=%1").arg(id)), 0);
    search("2803015");
    EXPECT_LT(rowStarting("1234-"), 0);
}

// Adds a part of the user's own that fits modification 1 and has one rouble price of 90 without a
// date. It does not connect, so each test chooses its access mode.
class OwnPart : public PartPrices {
protected:
    OwnPart()
    {
        execute(
            "insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) values (10000001, '1234', '2803015', '00', "
            "'бампер'); "
            "insert into PARTS_MOD (PARTS_ID, MOD_MOD_ID) values (10000001, 1); "
            "insert into PARTS_MONEY (PARTS_ID, MONEY_ID, SOURCE_ID, COST_0) values (10000001, 1, 10000, "
            "90)");
    }
};

TEST_F(OwnPart, MarksAreSavedWholeOrKeptAndNoForgetsThem)
{
    connectAs(AccessMode::User);
    // The suffix narrows the search to the one part, so row 0 can be used without looking it up.
    ASSERT_EQ(search("2803015", "00").size(), 1);
    clickCell(parts(), 0, 2);
    click(window(), "delete");
    refuseWrites("PARTS");
    messages.expect(kRefusedWrite);
    click(window(), "save");
    allowWrites("PARTS");
    // The refused save keeps the mark, so the user could save again without marking anew.
    EXPECT_EQ(parts().GetFocusedRecord()->GetRowState(), RowState::Deleted);
    EXPECT_EQ(count("PARTS where ID=10000001"), 1);

    // Two messages come in this order: the question, then the refusal of the save that Yes
    // started. As that save fails, the window stays open.
    messages.expect("Coxpaнить внесенные изменения?", Yes);
    messages.expect(kRefusedWrite);
    refuseWrites("PARTS");
    click(window(), "close");
    allowWrites("PARTS");
    EXPECT_TRUE(window().isVisible());

    // No gives up the mark, and the list opened afterwards shows the part unmarked with its price.
    messages.expect("Coxpaнить внесенные изменения?", No);
    reopen();
    EXPECT_EQ(search("2803015", "00"), QStringList{"1234-2803015-00|Бампер|90,00|"});
    clickCell(parts(), 0, 2);
    click(window(), "delete");
    click(window(), "save"); // a retry after a refusal stores the mark
    EXPECT_EQ(count("PARTS where ID=10000001"), 0);
    EXPECT_EQ(count("PARTS_MONEY where PARTS_ID=10000001"), 0);
    EXPECT_THAT(search("2803015", "00"), testing::IsEmpty());
}

TEST_F(OwnPart, EachWriteOfTheListsSaveMayFailAndLeavesThePartWithItsMarkShown)
{
    connectAs(AccessMode::User);
    ASSERT_EQ(search("2803015", "00").size(), 1);
    clickCell(parts(), 0, 2);
    click(window(), "delete");
    // Repeats the save with a refusal at its writes; after each refusal the row has to be there
    // still, with its mark. The counts below expect the part gone, so the last run goes through.
    refuseEachWriteOf([&] { click(window(), "save"); },
                      [&] {
                          ASSERT_EQ(parts().rowCount(), 1);
                          EXPECT_EQ(parts().recordAt(0)->GetRowState(), RowState::Deleted);
                      });
    EXPECT_EQ(count("PARTS where ID=10000001"), 0);
    EXPECT_EQ(count("PARTS_MONEY where PARTS_ID=10000001") + count("PARTS_MOD where PARTS_ID=10000001"), 0);
}

TEST_F(OwnPart, AViewerSeesPricesAndStoresNothing)
{
    connectAs(AccessMode::Viewer);
    EXPECT_FALSE(control(window(), "save").isEnabled());
    search("2803015", "00");
    clickCell(parts(), 0, 2);
    EXPECT_FALSE(control(window(), "delete").isEnabled());
    // The part has no price in dollars, so it is listed with the price and date left empty. No
    // question comes, as nothing was edited.
    choose(window(), "currency", "Доллар США (USD)");
    EXPECT_EQ(shown(), QStringList{"1234-2803015-00|Бампер||"});
    inModalWindow([&] { doubleClickCell(parts(), 0, 2); },
                  [&](QWidget& editor) {
                      EXPECT_EQ(editor.windowTitle(), "Параметры детали");
                      EXPECT_FALSE(control(editor, "save").isEnabled());
                      click(editor, "cancel");
                  });
    reopen();
    EXPECT_EQ(count("PARTS where ID=10000001"), 1);
}

TEST_F(OwnPart, TheEditorChangesAPricesSourceAndKeepsTicksWhenModelsChange)
{
    // Inserted before the editor opens, so that it is among the sources offered in the price's
    // cell.
    execute("insert into PRICE_SOURCE (ID, NAME) values (10001, 'Прайс СТО')");
    connectAs(AccessMode::User);
    search("2803015", "00");
    inModalWindow([&] { doubleClickCell(parts(), 0, 2); },
                  [&](QWidget& editor) {
                      EXPECT_TRUE(isTicked(editor, "models", "Иволга"));
                      tick(editor, "modifications", "Светлояр Иволга 1.4 хэтчбек");
                      tick(editor, "models", "Кряж");
                      // The model was ticked, so this click unticks it and its modifications leave
                      // the second tree.
                      tick(editor, "models", "Иволга");
                      EXPECT_FALSE(isTicked(editor, "modifications", "Светлояр Иволга 1.6 седан"));
                      // Ticking the model again brings back both ticks: the stored one and the one
                      // made a moment ago that was never saved.
                      tick(editor, "models", "Иволга");
                      for (const char* kept : {"Светлояр Иволга 1.6 седан", "Светлояр Иволга 1.4 хэтчбек"})
                          EXPECT_TRUE(isTicked(editor, "modifications", kept)) << kept;
                      tick(editor, "modifications", "Светлояр Кряж 2.0 4x4");

                      auto& prices = control<CReportControl>(editor, "prices");
                      // Moves the stored price of 90 from the user's source to the new one, which
                      // is what lets a second price be added.
                      chooseInCell(prices, 0, PriceSource, "Прайс СТО");
                      click(editor, "addPrice"); // the user's source is free again
                      editCell(prices, 1, PriceCost, "95");
                      refuseWrites("PARTS_MONEY");
                      messages.expect(kRefusedWrite);
                      click(editor, "save");
                      allowWrites("PARTS_MONEY");
                      // After the refusal both rows are still in the editor, so the next save can
                      // store them as they are.
                      EXPECT_EQ(gridRows(prices).size(), 2);
                      screenshot(editor, "part-editor-prices");
                      click(editor, "save");
                  });
    // Ordered by cost, the old price of 90 comes first with source 10001 and the new one of 95
    // follows with the user's 10000.
    EXPECT_THAT(column("select SOURCE_ID from PARTS_MONEY where PARTS_ID=10000001 order by COST_0"),
                testing::ElementsAre(10001, 10000));
    EXPECT_THAT(column("select MOD_MOD_ID from PARTS_MOD where PARTS_ID=10000001 order by 1"),
                testing::ElementsAre(1, 2, 4));
    // The list shows one price for each part: 95 dated today wins over 90, which has no date.
    EXPECT_EQ(shown(),
              QStringList{"1234-2803015-00|Бампер|95,00|" + QDate::currentDate().toString("dd.MM.yyyy")});
}

TEST_F(PartPrices, ANewPartOfAModificationStartsFittingIt)
{
    // Built directly and not from the list, with modification 4 given and no existing part. The
    // editor ticks that modification and its model by itself.
    CPartsEditorDlg editor(4, kRouble, nullptr, &frame());
    present(editor);
    EXPECT_TRUE(isTicked(editor, "models", "Кряж"));
    EXPECT_FALSE(isTicked(editor, "models", "Иволга"));
    EXPECT_TRUE(isTicked(editor, "modifications", "Светлояр Кряж 2.0 4x4"));
    // Only the ticked model has its modifications listed, so there is a single branch.
    EXPECT_EQ(control<CCheckTreeCtrl>(editor, "modifications").topLevelItemCount(), 1);
}

TEST_F(PartPrices, ACataloguePartKeepsItsNumberAndTakesTheUsersPrices)
{
    connectAs(AccessMode::User);
    // The double click below takes row 0, so the test stops if another part comes first.
    ASSERT_EQ(search("2803015").first(), "3140-2803015|Бампер передний|11 000,00|01.09.2024");
    inModalWindow([&] { doubleClickCell(parts(), 0, 2); },
                  [&](QWidget& editor) {
                      // The fields that identify a catalogue part are locked, while prices can
                      // still be added to it.
                      for (const char* name : {"modelCode", "number", "suffix", "name"})
                          EXPECT_TRUE(control<QLineEdit>(editor, name).isReadOnly()) << name;
                      EXPECT_EQ(textOf(editor, "name"), "Бампер передний");
                      auto& prices = control<CReportControl>(editor, "prices");
                      EXPECT_EQ(pricesShown(editor), QStringList{"Каталог|11 000,00|01.09.2024"});
                      click(editor, "addPrice");
                      editCell(prices, 1, PriceCost, "12500");
                      click(editor, "save");
                  });
    // The new price is the newest, and counts at once.
    EXPECT_EQ(shown().first(),
              "3140-2803015|Бампер передний|12 500,00|" + QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(count("PARTS_MONEY where PARTS_ID=1016 and SOURCE_ID=10000 and COST_0=12500"), 1);
    // The user's price is stored next to the catalogue's and does not replace it.
    EXPECT_EQ(count("PARTS_MONEY where PARTS_ID=1016 and SOURCE_ID=1 and COST_0=11000"), 1);
}

TEST_F(PartPrices, EachWriteOfAPartsSaveMayFailAndLeavesItsPricesAsTheyWereWithTheEditsShown)
{
    connectAs(AccessMode::User);
    ASSERT_EQ(search("2803015").first(), "3140-2803015|Бампер передний|11 000,00|01.09.2024");
    inModalWindow([&] { doubleClickCell(parts(), 0, 2); },
                  [&](QWidget& editor) {
                      auto& prices = control<CReportControl>(editor, "prices");
                      click(editor, "addPrice");
                      editCell(prices, 1, PriceCost, "12500");
                      // A fixed date in place of today's, so the row can be compared in full in
                      // the grid and in the database.
                      editCell(prices, 1, PriceDate, "02.09.2024");
                      refuseEachWriteOf([&] { click(editor, "save"); },
                                        [&] {
                                            EXPECT_TRUE(editor.isVisible());
                                            const QStringList rows = pricesShown(editor);
                                            ASSERT_EQ(rows.size(), 2);
                                            EXPECT_EQ(rows[0], "Каталог|11 000,00|01.09.2024");
                                            // Only the end is compared, which leaves the name of
                                            // the user's source out of the check.
                                            EXPECT_THAT(rows[1].toStdString(),
                                                        testing::EndsWith("|12 500,00|02.09.2024"));
                                        });
                  });
    EXPECT_EQ(count("PARTS_MONEY where PARTS_ID=1016 and SOURCE_ID=10000 and COST_0=12500 and "
                    "DATE_0='2024-09-02'"),
              1);
}

TEST_F(PartPrices, SearchesByApplicabilityNumberAndEveryWordOfTheName)
{
    connectAs(AccessMode::User);
    tick(window(), "applicability", "Светлояр Кряж 2.0 4x4");
    // Two beginnings of words in mixed letter case; both have to occur in the name.
    type(window(), "name", "бампер ПЕРЕДН");
    click(window(), "search");
    // The expected number is counted in the database under the same conditions, so the test does
    // not depend on how many parts the catalogue has.
    const qint64 fitting =
        count("PARTS P where lower(NAME) containing 'бампер' and NAME containing 'передн' and "
              "exists (select 1 from PARTS_MOD where PARTS_ID=P.ID and MOD_MOD_ID=4)");
    // Without this an empty result on both sides would pass as a match.
    ASSERT_GT(fitting, 0);
    EXPECT_EQ(shown().size(), fitting);
    // Ticking a maker takes in everything below it, which the query expresses by joining from the
    // modification through its model to the maker.
    tick(window(), "applicability", "Светлояр"); // the whole maker
    click(window(), "search");
    EXPECT_EQ(
        shown().size(),
        count("PARTS P where NAME containing 'бампер' and NAME containing 'передн' and exists (select 1 "
              "from PARTS_MOD L join MOD_MOD M on M.ID=L.MOD_MOD_ID join MODELS D on D.ID=M.MODELS_ID where "
              "L.PARTS_ID=P.ID and D.FIRMS_ID=1)"));
}

TEST_F(PartPrices, WhereNamesAreStoredScrambledEveryWordIsFoundInAnyLetterCase)
{
    connectAs(AccessMode::User);
    execute("update SETTINGS set BUILD=2111");
    // The settings have just been changed behind the program's back, so what it remembers of them
    // has to be dropped before parts are stored and searched.
    invalidateSettings();
    // The demonstration's names are stored plain, so only the parts stored now can be found by name.
    for (const auto& [number, name] :
         {std::pair{"3743011", "Фара противотуманная левая"}, {"3711010", "фара правая"}}) {
        _PARTS part({.CHNMOD = "9999", .CHN = number, .NAME = name});
        // The insert is committed before the search starts, and the test stops if it fails, since
        // all the searches below need both parts.
        ASSERT_TRUE(committed([&] { DbInsert(part); }));
    }
    // Types a name, searches and returns the names found, which are section 1 of the shown rows
    // after the number.
    const auto names = [&](const QString& typed) {
        type(window(), "name", typed);
        click(window(), "search");
        QStringList found;
        for (const QString& row : shown())
            found << row.section('|', 1, 1);
        return found;
    };
    using testing::ElementsAre;
    using testing::UnorderedElementsAre;
    EXPECT_THAT(names("фара"), UnorderedElementsAre("Фара противотуманная левая", "Фара правая"));
    EXPECT_THAT(names("ФАРА"), UnorderedElementsAre("Фара противотуманная левая", "Фара правая"));
    EXPECT_THAT(names("Правая"), ElementsAre("Фара правая"));
    // The hyphen separates words like a space, and the order of the words does not matter.
    EXPECT_THAT(names("ЛЕВАЯ-противотуманная"), ElementsAre("Фара противотуманная левая"));
    // Every word has to be found: "фара" occurs in both names, "задняя" in neither.
    EXPECT_THAT(names("фара задняя"), testing::IsEmpty());
}

/// The typed number against the stored one.
TEST_F(PartPrices, ANumberIsADuplicateWhateverItsCaseAndEmptySuffix)
{
    // The stored parts vary in what the comparison has to overlook: letter case, a suffix of "00"
    // against an empty one, and model codes of four and five characters.
    execute("insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) values (10000001, 'ab12', '1', '00', 'а'), "
            "(10000002, 'CD345', '2', '', 'б'), (10000003, 'EF12', '3', '0A', 'в')");
    struct Case {
        const char* modelCode;
        const char* number;
        const char* suffix;
        qint64 found;
    };
    // "ab120" finds 'ab12' because a four-character code is taken as followed by 0, but "CD3450"
    // does not find 'CD345', which already has five. Suffixes "", "0" and "00" are equal, while
    // "01" and "0A" are suffixes of their own.
    const Case cases[] = {
        {"AB12", "1", "", 10000001},    {"ab120", "1", "0", 10000001}, {"ab12", "1", "01", 0},
        {"cd345", "2", "00", 10000002}, {"CD3450", "2", "", 0},        {"ef12", "3", "0a", 10000003},
        {"ef12", "3", "", 0},
    };
    // The lookups run inside this read transaction, so the guard has to outlive the loop.
    const CTransactionGuard guard(fb::Access::Read);
    for (const Case& test : cases) {
        SCOPED_TRACE(QString("%1-%2-%3").arg(test.modelCode, test.number, test.suffix).toStdString());
        EXPECT_EQ(FindPartIdByNumber(test.modelCode, test.number, test.suffix), test.found);
        // The fourth argument leaves out the part with that ID, so a part being edited is not
        // reported as a duplicate of itself.
        EXPECT_EQ(FindPartIdByNumber(test.modelCode, test.number, test.suffix, test.found), 0);
    }
}

} // namespace
