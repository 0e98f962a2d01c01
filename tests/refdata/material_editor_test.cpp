/*
 * Drives the material editor through the price list that opens it, then compares the stored rows
 * with what the list shows. The fixture opens the list at its first use and keeps the pointer, so
 * a test that needs another access mode has to connect before it touches the list. The editor
 * writes to the database by its own save button, and the list then has nothing pending for that
 * material. Messages are queued before the click that raises them, so the order of the expect and
 * click lines matters.
 */
#include "common/dates.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QLabel>

namespace {

using enum MessageResult;

// Item indexes of the grid, counted with the group's column that the row texts leave out: Name is
// item 2 here but section 1 of a row's text.
enum Column { Group, Status, Name, Description, Unit, Cost, Date };

const QString kToday = FormatDate(QDate::currentDate());

// Finds the label through its buddy link and not by an object name, so it also proves that the
// caption belongs to the field. The result is empty when no label has the field as its buddy.
QString captionOf(const QWidget& window, const QString& name)
{
    const QWidget& field = control(window, name);
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == &field)
            return label->text();
    }
    return {};
}

// The editor as the price list of materials opens it, in roubles.
class MaterialEditor : public ProgramTest {
protected:
    MaterialEditor() { connectAs(AccessMode::User); }

    // Opens the list on the first call and returns the same window afterwards. The pointer is not
    // reset on closing, so closing has to be the last use of the list in a test.
    QWidget& list() { return m_list ? *m_list : *(m_list = &openFromRibbon(Command::MaterialPrices)); }
    CReportControl& materials() { return control<CReportControl>(list(), "materials"); }
    int rowOf(const QString& name)
    {
        // Group rows are listed as well and count in the index. The position is looked up anew on
        // each call because a new or renamed material changes the rows.
        const QStringList rows = gridRows(materials());
        const auto found =
            std::ranges::find_if(rows, [&](const QString& row) { return row.section('|', 1, 1) == name; });
        // A missing name throws, so no caller goes on to click or read at a row that does not
        // exist.
        if (found == rows.end())
            throw std::runtime_error("no material " + name.toStdString());
        return static_cast<int>(found - rows.begin());
    }
    QString rowText(const QString& name) { return gridRows(materials()).at(rowOf(name)); }
    /// A double click on the name opens the editor.
    void modify(const QString& name, const std::function<void(QWidget&)>& use)
    {
        // The double click opens the editor and `use` then works in it. Each caller ends `use`
        // with a click on save or cancel, which lets the modal window finish.
        inModalWindow([&] { doubleClickCell(materials(), rowOf(name), Name); }, use);
    }

    /// "NAME|FULL_NAME|GROUP_ID|UNIT_CODES_ID|FLOW|IS_USER" as stored.
    QString stored(qint64 id)
    {
        // Reads the tables through a transaction of its own and not through the list's records, so
        // a result here does not rest on what the window shows.
        fb::Statement statement(otherTransaction());
        statement.run(
            "select NAME, FULL_NAME, GROUP_ID, UNIT_CODES_ID, FLOW, IS_USER from MATERIALS where ID=?", id);
        if (!statement.fetch())
            return "none";
        // QString::number writes a point whatever the locale, so a flow shown as "0,200" is
        // compared here as "0.2".
        return QStringList{statement.text(1),
                           statement.text(2),
                           QString::number(statement.integer(3)),
                           QString::number(statement.integer(4)),
                           QString::number(statement.get<double>(5)),
                           QString::number(statement.integer(6))}
            .join('|');
    }
    /// Every price of the material in roubles, as "COST_0 DATE_0".
    QStringList prices(qint64 id)
    {
        fb::Statement statement(otherTransaction());
        QStringList prices;
        // The query runs once as the loop's initialiser and each fetch is the condition. The rows
        // have no set order, which is enough while the tests expect one price at most.
        for (statement.run("select COST_0, DATE_0 from MAT_MONEY where MATERIALS_ID=? and MONEY_ID=1", id);
             statement.fetch();)
            prices << QString::number(statement.get<double>(1)) + ' ' + FormatDate(statement.get<QDate>(2));
        return prices;
    }

private:
    QWidget* m_list = nullptr;
};

TEST_F(MaterialEditor, ANewMaterialIsCheckedAndStoredOnceWithItsPrice)
{
    // Taken before the editor opens, so that the refused save can be shown to add no material and
    // the whole test to add exactly one.
    const qint64 before = count("MATERIALS");
    inModalWindow([&] { click(list(), "add"); },
                  [&](QWidget& editor) {
                      EXPECT_EQ(editor.windowTitle(), "Новый материал");
                      EXPECT_EQ(captionOf(editor, "cost"), "Цена за единицу, RUB");
                      EXPECT_EQ(textOf(editor, "date"), kToday);
                      EXPECT_EQ(textOf(editor, "group"), "");
                      // Each save reports only the first thing wrong: the name, then the unit,
                      // then the duplicate. The steps therefore mend one gap at a time.
                      messages.expect("Введите наименование материала.");
                      click(editor, "save");
                      // Differs from the catalogue's "Эмаль базовая" only in letter case, which
                      // still makes it a duplicate.
                      type(editor, "name", "эмаль БАЗОВАЯ");
                      messages.expect("Выберите единицу измерения.");
                      click(editor, "save");
                      choose(editor, "unit", "Литр");
                      messages.expect("Материал с таким наименованием уже существует.");
                      click(editor, "save");

                      // The spaces around the name are dropped on saving; the queries below look
                      // for "Полироль" alone.
                      type(editor, "name", "  Полироль ");
                      type(editor, "description", "Для финишной полировки");
                      choose(editor, "group", "Расходные материалы");
                      // Decimals beyond those the fields keep are refused as they are typed.
                      type(editor, "flow", "1,23456");
                      // Rounding would give 1,235, so 1,234 shows that the further digits never
                      // entered the field. The cost works alike: 150,125 gives 150,12 and not
                      // 150,13.
                      EXPECT_EQ(textOf(editor, "flow"), "1,234");
                      type(editor, "cost", "150,125");
                      EXPECT_EQ(textOf(editor, "cost"), "150,12");
                      screenshot(editor, "material-editor");

                      // Whole or nothing: the material is not stored without its price, and a retry
                      // stores both.
                      refuseWrites("MAT_MONEY");
                      messages.expect(kRefusedWrite);
                      click(editor, "save");
                      // The editor stays open with its entries after the refusal, so the second
                      // click on save needs no typing.
                      EXPECT_TRUE(editor.isVisible());
                      EXPECT_EQ(count("MATERIALS"), before);
                      allowWrites("MAT_MONEY");
                      click(editor, "save");
                  });
    const qint64 id = value("select ID from MATERIALS where NAME='Полироль'");
    EXPECT_GT(id, 40);
    // The last field is IS_USER: 1 for a material made in the editor, while the catalogue's
    // material in the next test keeps 0 even after it is edited.
    EXPECT_EQ(stored(id), "Полироль|Для финишной полировки|6|4|1.234|1");
    EXPECT_EQ(prices(id), QStringList{"150.12 " + kToday});
    EXPECT_EQ(rowText("Полироль"), "|Полироль|Для финишной полировки|Литр|150,12|" + kToday);
    // The editor has stored the material itself, so its row in the list carries no pending change.
    EXPECT_EQ(materials().recordAt(rowOf("Полироль"))->GetRowState(), RowState::Unchanged);

    // The list has nothing left to store and asks nothing.
    click(list(), "save");
    click(list(), "close");
    EXPECT_EQ(prices(id), QStringList{"150.12 " + kToday});
    EXPECT_EQ(count("MATERIALS"), before + 1);
}

TEST_F(MaterialEditor, ChangesAMaterialOfTheCatalogueAndItsPriceInTheCurrency)
{
    modify("Эмаль базовая", [&](QWidget& editor) {
        EXPECT_EQ(editor.windowTitle(), "Изменение параметров материала");
        EXPECT_EQ(textOf(editor, "group"), "Эмали и лаки");
        EXPECT_EQ(textOf(editor, "description"), "Базовое покрытие под лак, два слоя");
        EXPECT_EQ(textOf(editor, "unit"), "Литр");
        EXPECT_EQ(textOf(editor, "flow"), "0,200");
        EXPECT_EQ(textOf(editor, "cost"), "3 680,00");
        EXPECT_EQ(textOf(editor, "date"), "01.09.2024");
        // A change of letter case alone is no duplicate.
        type(editor, "name", "Эмаль Базовая");
        type(editor, "description", "Под лак");
        type(editor, "cost", "0");
        // A cost of 0 together with an empty date means no price at all: the rouble row is
        // removed, and the list shows 0,00 without a date.
        type(editor, "date", "");
        click(editor, "save");
    });
    EXPECT_EQ(stored(1), "Эмаль Базовая|Под лак|1|4|0.2|0");
    EXPECT_TRUE(prices(1).isEmpty());
    EXPECT_EQ(count("MAT_MONEY where MATERIALS_ID=1 and MONEY_ID=2"), 1); // the dollar price stays
    EXPECT_EQ(rowText("Эмаль Базовая"), "|Эмаль Базовая|Под лак|Литр|0,00|");

    // A price of 0 with a date is a price.
    modify("Эмаль Базовая", [&](QWidget& editor) {
        EXPECT_EQ(textOf(editor, "date"), "");
        type(editor, "date", "05.09.2024");
        click(editor, "save");
    });
    EXPECT_EQ(prices(1), QStringList{"0 05.09.2024"});

    // Cancel stores nothing.
    modify("Эмаль Базовая", [&](QWidget& editor) {
        type(editor, "cost", "10");
        click(editor, "cancel");
    });
    EXPECT_EQ(prices(1), QStringList{"0 05.09.2024"});
    click(list(), "close");
}

TEST_F(MaterialEditor, AViewerSeesTheMaterialButCannotSaveIt)
{
    // Replaces the fixture's connection as a user. It works because the list is opened only by the
    // modify() that follows.
    connectAs(AccessMode::Viewer);
    modify("Эмаль базовая", [&](QWidget& editor) {
        EXPECT_EQ(textOf(editor, "name"), "Эмаль базовая");
        EXPECT_FALSE(control(editor, "save").isEnabled());
        click(editor, "cancel");
    });
    click(list(), "close");
}

} // namespace
