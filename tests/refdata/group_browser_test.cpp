/*
 * Checks a tree of groups with a text search, a remembered search history and a picture pane. The
 * tests fill the browser from a small two-level list, put the selection somewhere and search from
 * there, since the result depends on the selection and the direction. Choices arrive through the
 * groupChosen signal as pointers into the list given to fill(). The history passes from one
 * browser to the next through the profile.
 */
#include "platform/profile.h"
#include "refdata/catalogue/group_browser.h"
#include "shared/picture_view.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Parents stand before their children and a parent of 0 marks a top-level group. Tests compare
// chosen groups by address, so the returned vector has to outlive the browser and stay unmodified.
CVectorOfPtr<__GROUPS_SUB> groups()
{
    CVectorOfPtr<__GROUPS_SUB> rows;
    const struct {
        qint64 id, parent;
        const char *number, *name;
    } kRows[] = {
        {1, 0, "28", "Кузов"},           {2, 1, "2803", "Бампер передний"},
        {3, 1, "2804", "Бампер задний"}, {4, 0, "37", "Электрооборудование"},
        {5, 4, "3711", "Фары"},          {6, 4, "3716", "Фонари задние"},
    };
    for (const auto& row : kRows)
        rows.append(__GROUPS_SUB{row.id, row.parent, row.number, row.name});
    return rows;
}

// Empty both when there is no current item and when the current item is not selected, so a search
// that clears the selection reads as "nothing".
QString selectedText(const CGrSubWnd& browser)
{
    const QTreeWidgetItem* item = browser.tree().currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

// The text is put in the edit field, not picked from the list, so it need not be in the history
// yet.
bool search(CGrSubWnd& browser, const QString& text, bool forward = true)
{
    browser.findChild<QComboBox*>("groupFind")->setEditText(text);
    return browser.search(forward);
}

TEST(GroupBrowser, SearchesEachWayFromTheSelectionAndChoosesWhatItFinds)
{
    const CVectorOfPtr<__GROUPS_SUB> rows = groups();
    CGrSubWnd browser;
    browser.fill(rows);
    std::vector<const __GROUPS_SUB*> chosen;
    QObject::connect(&browser, &CGrSubWnd::groupChosen,
                     [&](const __GROUPS_SUB* group) { chosen.push_back(group); });
    browser.selectRoot();
    // The root stands for no particular group and is reported as a null pointer.
    EXPECT_THAT(chosen, ElementsAre(nullptr));

    // Case is ignored and a part of a word is enough.
    ASSERT_TRUE(search(browser, "БАМП"));
    EXPECT_EQ(selectedText(browser), "2803 | Бампер передний");
    EXPECT_EQ(chosen.back(), &rows[1]);
    // The same text again moves on from the selected match, here from 2803 to 2804.
    ASSERT_TRUE(search(browser, "бамп"));
    EXPECT_EQ(selectedText(browser), "2804 | Бампер задний");

    // "Кузов" lies only above the selection.
    browser.tree().setCurrentItem(browser.tree().findItems("3711 | Фары", Qt::MatchRecursive).value(0));
    // Moving the selection by hand may itself report a choice; clearing here leaves only what the
    // search reports.
    chosen.clear();
    EXPECT_FALSE(search(browser, "кузов"));
    EXPECT_EQ(selectedText(browser), QString());
    EXPECT_TRUE(chosen.empty()); // the group criterion stays
    // The failed search dropped the selection, so the starting point is set again before going
    // backwards.
    browser.tree().setCurrentItem(browser.tree().findItems("3711 | Фары", Qt::MatchRecursive).value(0));
    ASSERT_TRUE(search(browser, "кузов", false));
    EXPECT_EQ(selectedText(browser), "28 | Кузов");

    // After a failure the next search starts from the end it goes from.
    EXPECT_FALSE(search(browser, "задн", false));
    // The search before this one failed because nothing precedes "28 | Кузов". This one starts at
    // the bottom of the tree, so it meets 3716 before 2804.
    ASSERT_TRUE(search(browser, "задн", false));
    EXPECT_EQ(selectedText(browser), "3716 | Фонари задние");
    EXPECT_FALSE(search(browser, ""));
}

TEST(GroupBrowser, RemembersTheLastTenTextsFoundForTheNextTime)
{
    const CVectorOfPtr<__GROUPS_SUB> rows = groups();
    {
        // The inner scope destroys this browser before the stored text is read and a second
        // browser loads it.
        CGrSubWnd browser;
        browser.fill(rows);
        for (const char* text : {"Кузов", "2803", "2804", "37", "3711", "3716", "Фары", "Фонари", "Бампер",
                                 "передний", "задн", "задн", "нет такой"}) {
            // Going back to the root lets each text be found forwards, wherever the previous
            // search stopped.
            browser.selectRoot();
            search(browser, text);
        }
        // The eleventh text pushed out the first; a repeated or a fruitless one changes nothing.
        EXPECT_THAT(browser.history(), ElementsAre("задн", "передний", "Бампер", "Фонари", "Фары", "3716",
                                                   "3711", "37", "2804", "2803"));
    }
    // Stored newest first, with a line break after every entry, the last one included.
    EXPECT_EQ(Profile().text("GrSubWnd/FindContent"),
              "задн\nпередний\nБампер\nФонари\nФары\n3716\n3711\n37\n2804\n2803\n");

    CGrSubWnd again;
    EXPECT_EQ(again.history().size(), CGrSubWnd::kMaxHistory);
    EXPECT_EQ(again.history().front(), "задн");
}

TEST(GroupBrowser, AGroupWithoutSchemeShowsBlankPaperThatOpensNothing)
{
    // fill() is not called, so no group is there to supply a picture.
    CGrSubWnd browser;
    browser.resize(300, 500);
    present(browser);
    CFigureView& figure = browser.figure();
    EXPECT_TRUE(figure.pictureRect().isEmpty());
    EXPECT_EQ(figure.backgroundRole(), QPalette::Base);
    const auto windows = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(), &QWidget::isVisible);
    };
    // Counted before and after the click, so windows that were already visible do not matter.
    const auto before = windows();
    QTest::mouseClick(&figure, Qt::LeftButton, {}, figure.rect().center());
    settle();
    EXPECT_EQ(windows(), before);
}

} // namespace
