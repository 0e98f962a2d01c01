// The pane of data fields: what it offers for each type of template, inserting a marker, and the search.

#include "editor/fields/field_list.h"
#include "editor/fields/field_pane.h"
#include "editor_window.h"

#include <QComboBox>
#include <QTreeWidget>

#include <algorithm>

namespace {

using editor::FieldGroup;
using editor::FieldRow;

// Looks only at the top rows of each group, not at their children, and gives the first row with
// exactly this caption, or null. The pointer leads into the caller's list, so the list must be a
// named one that outlives it, as the tests below keep it.
const FieldRow* find(const QList<FieldGroup>& groups, const QString& caption)
{
    for (const FieldGroup& group : groups) {
        for (const FieldRow& row : group.rows) {
            if (row.caption == caption)
                return &row;
        }
    }
    return nullptr;
}

// The markers of the direct children, in the order of the rows. A comparison with a whole list
// therefore checks the order as well as the content.
QStringList markers(const FieldRow& row)
{
    QStringList found;
    for (const FieldRow& child : row.children)
        found << child.marker;
    return found;
}

// The field lists are plain data by type number, so this needs no window. Sizes are asserted
// before an index is used, and pointers before they are followed, because a failed EXPECT would
// let the test run on.
TEST(FieldList, OffersTheFieldsOfEachTypeInItsGroups)
{
    const QList<FieldGroup> act = editor::fieldGroups(0);
    ASSERT_EQ(act.size(), 1);
    EXPECT_EQ(act[0].caption, R"(Редактор "Акт осмотра")");
    EXPECT_EQ(act[0].rows.size(), 34);
    const FieldRow* date = find(act, "Дата осмотра");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->number, 0);
    EXPECT_EQ(markers(*date), QStringList({"[21]", "[22]", "[23]"}));
    const FieldRow* number = find(act, "Номер акта осмотра");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->marker, "[10]");

    // Type 1 gives two groups, its own in the second place. The find() calls below search both.
    const QList<FieldGroup> calculation = editor::fieldGroups(1);
    ASSERT_EQ(calculation.size(), 2);
    EXPECT_EQ(calculation[1].caption, R"(Редактор "Калькуляция")");
    const FieldRow* parts = find(calculation, "Детали");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(markers(*parts).front(), "[1]");
    EXPECT_EQ(parts->children.front().caption, "Номер строки");
    EXPECT_TRUE(markers(*parts).contains("[511]"));
    // A marker that is not there gives an empty string, so the comparison fails with a message and
    // the end iterator is never followed.
    const auto captionOf = [&](const QString& marker) {
        const auto child = std::ranges::find(parts->children, marker, &FieldRow::marker);
        return child == parts->children.end() ? QString() : child->caption;
    };
    EXPECT_EQ(captionOf("[513]"), "Стоимость детали");
    EXPECT_EQ(captionOf("[515]"), "Стоимость детали с износом");
    EXPECT_EQ(captionOf("[516]"), "Цена одной детали");
    const FieldRow* salvage = find(calculation, "Годные остатки");
    ASSERT_NE(salvage, nullptr);
    EXPECT_EQ(salvage->children.size(), 9);
    // The marker that comes first under "Детали" must not turn up here: the two rows have separate
    // sets of children.
    EXPECT_FALSE(markers(*salvage).contains("[1]"));

    const QList<FieldGroup> contract = editor::fieldGroups(2);
    ASSERT_EQ(contract.size(), 1);
    EXPECT_EQ(contract[0].caption, R"(Редактор "Договор")");
    EXPECT_EQ(contract[0].rows.size(), 14);
    // A type without fields gives an empty list, not a group without rows.
    EXPECT_TRUE(editor::fieldGroups(3).isEmpty());
}

// Opens the window as template type 1, because pane() follows the frame's pointer, which is null
// for a file of no template.
class FieldPane : public EditorWindow {
protected:
    // Scrolls first, since visualItemRect() is in the viewport's coordinates and is of use only
    // for an item that is laid out in view. The events go to the viewport because that is the
    // widget of a scroll area that receives the mouse.
    static void doubleClick(QTreeWidget& list, QTreeWidgetItem* item)
    {
        list.scrollToItem(item);
        const QPoint at = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    FieldPane() : EditorWindow(1) {}

    editor::CPaneFields& pane() { return *frame().fieldPane(); }

    // Column 0 holds the marker and column 1 the caption. The search is recursive because markers
    // also sit below the group rows, and exact so that "[51]" would not find "[511]". Gives null
    // when nothing matches.
    QTreeWidgetItem* row(const QString& marker)
    {
        const auto found = pane().list().findItems(marker, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.value(0);
    }
};

TEST_F(FieldPane, ADoubleClickInsertsTheMarkerAtTheCaret)
{
    typeText("Итого ");
    QTreeWidgetItem* item = row("[631]");
    ASSERT_NE(item, nullptr);
    QTreeWidget& list = pane().list();
    doubleClick(list, item);
    EXPECT_EQ(text().toPlainText(), "Итого [631]");
    // The keyboard is back on the page, after the marker.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Sent to whichever widget has the focus. typeText() would send the keys to the page in any
    // case and prove nothing about the focus.
    typeKeys(*focused, " руб.");
    EXPECT_EQ(text().toPlainText(), "Итого [631] руб.");
    // A group inserts nothing.
    QTreeWidgetItem* group =
        pane().list().findItems("Детали", Qt::MatchExactly | Qt::MatchRecursive, 1).value(0);
    ASSERT_NE(group, nullptr);
    doubleClick(list, group);
    EXPECT_EQ(text().toPlainText(), "Итого [631] руб.");
    screenshot(frame(), "editor-field-pane");
}

TEST_F(FieldPane, SearchesOnFromTheCurrentRowInAnyCase)
{
    EXPECT_TRUE(pane().FindNextField("ДЕТАЛИ"));
    QTreeWidgetItem* first = pane().list().currentItem();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text(1).toLower().contains("детали"));
    // The same word in other letters goes on after the row found before, so the current row has to
    // change. Both spellings stay in the history, which makes two entries.
    EXPECT_TRUE(pane().FindNextField("детали"));
    EXPECT_NE(pane().list().currentItem(), first);
    EXPECT_EQ(pane().searchBox().count(), 2);

    // The current row "[511]" itself begins with "[5", so arriving at "[512]" shows that the
    // search starts after the current row and not on it.
    pane().list().setCurrentItem(row("[511]"));
    EXPECT_TRUE(pane().FindNextField("[5"));
    EXPECT_TRUE(pane().list().currentItem()->text(0).startsWith("[5"));
    EXPECT_EQ(pane().list().currentItem()->text(0), "[512]");

    // No wrapping round, and the history keeps ten texts.
    pane().list().setCurrentItem(row("[511]"));
    EXPECT_FALSE(pane().FindNextField("Номер акта осмотра"));
    // Twelve different texts, "[1" to "[12", are more than the history holds. The current row is
    // cleared each time so that no search depends on where the last one ended, and whether a text
    // is found does not matter here.
    for (int i = 0; i < 12; ++i) {
        pane().list().setCurrentItem(nullptr);
        pane().FindNextField(QString("[%1").arg(i + 1));
    }
    EXPECT_EQ(pane().searchBox().count(), editor::CPaneFields::kHistory);
}

} // namespace
