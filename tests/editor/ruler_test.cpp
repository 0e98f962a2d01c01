// The ruler: indents, tab stops and the cell borders of a table row, dragged with the mouse.

#include "editor/app/measurements.h"
#include "editor/rtf/rtf_carried.h"
#include "editor/ruler/ruler_bar.h"
#include "editor_window.h"

#include <QTextTable>

namespace {

using editor::CRulerBar;

// Drives the editor's ruler with synthetic mouse events and checks what they leave in the
// paragraph format, the saved RTF and the ruler's own marks. Positions are given in twips; a drag
// turns them into pixels, presses, moves and releases, and the result is read back from the view.
// A test that changes the caret, selection or indents directly calls updateFromView before it uses
// the ruler. The unit of 568 is four snapping steps of 142, so marks dragged to its multiples land
// exactly there.
constexpr int kCentimetre = 568;

class Ruler : public EditorWindow {
protected:
    explicit Ruler(const QByteArray& body = "{\\rtf1\\ansi\\ansicpg1251 \\'d2\\'e5\\'ea\\'f1\\'f2\\par}")
        : EditorWindow(-1, body)
    {
    }

    CRulerBar& ruler() { return frame().ruler(); }

    /// Presses at `from`, moves through the ruler and lets go at `to`, both in twips, on the row `y`.
    void drag(int from, int to, int y, int releaseY = -1)
    {
        // Going through xOfTwips keeps the tests independent of the ruler's scale and origin. A
        // negative releaseY means the release is on the row of the press.
        const QPoint press(ruler().xOfTwips(from), y);
        const QPoint release(ruler().xOfTwips(to), releaseY < 0 ? y : releaseY);
        QTest::mousePress(&ruler(), Qt::LeftButton, {}, press);
        // Built by hand so that the event carries the left button as held: a move has no button of
        // its own, and the held one is told in the buttons argument.
        QMouseEvent move(QEvent::MouseMove, release, ruler().mapToGlobal(release), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&ruler(), &move);
        QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, release);
        settle();
    }

    QTextBlockFormat paragraph() { return view().paragraphFormat(); }
    int left() { return rtf::twips(paragraph().leftMargin()); }
    // Qt counts textIndent from the left margin, so the sum is the place of the first line on the
    // ruler, and a hanging indent has a negative textIndent.
    int firstLine() { return rtf::twips(paragraph().leftMargin() + paragraph().textIndent()); }

    // Heights in pixels. Marks can share one position, as both indents do at 0, and then the row
    // of the press decides which one is caught.
    static constexpr int kFirstLineRow = 3;
    static constexpr int kHangingRow = 15;
    static constexpr int kBlockRow = 21;
    static constexpr int kTabRow = 13;
};

TEST_F(Ruler, TheBlockMovesBothIndentsAndTheInnerMarkTheLeftAlone)
{
    drag(0, kCentimetre, kBlockRow);
    EXPECT_EQ(left(), kCentimetre);
    EXPECT_EQ(firstLine(), kCentimetre);
    // The left indent goes to 1136 while the first line stays at 568, so the text indent has to
    // become -568 to make up for it.
    drag(kCentimetre, 2 * kCentimetre, kHangingRow);
    EXPECT_EQ(left(), 2 * kCentimetre);
    EXPECT_EQ(firstLine(), kCentimetre);
    drag(kCentimetre, 0, kFirstLineRow);
    EXPECT_EQ(firstLine(), 0);
    screenshot(frame(), "editor-ruler-indents");

    // The block goes no further than the first of its two marks may.
    drag(2 * kCentimetre, kCentimetre, kBlockRow);
    // Moving by -568 would take the first line from 0 to -568, so the whole drag is held back and
    // the distance between the marks is kept.
    EXPECT_EQ(left(), 2 * kCentimetre);
    EXPECT_EQ(firstLine(), 0);
    drag(2 * kCentimetre, 3 * kCentimetre, kBlockRow);
    EXPECT_EQ(left(), 3 * kCentimetre);
    EXPECT_EQ(firstLine(), kCentimetre);
}

TEST_F(Ruler, AClickSetsATabStopAndDraggingItOffRemovesIt)
{
    // 3.4 * 568 rounds to 1931, which is 13.6 steps of 142; the stop therefore snaps to 14 steps,
    // 1988.
    const int at = qRound(3.4 * kCentimetre);
    drag(at, at, kTabRow);
    ASSERT_EQ(paragraph().tabPositions().size(), 1);
    EXPECT_EQ(rtf::twips(paragraph().tabPositions().front().position), 1988);

    drag(5 * kCentimetre, 5 * kCentimetre, kTabRow);
    ASSERT_EQ(paragraph().tabPositions().size(), 2);
    // Two stops in one place are one.
    drag(5 * kCentimetre, 1988, kTabRow);
    EXPECT_EQ(paragraph().tabPositions().size(), 1);
    // Off the ruler is just below it.
    drag(1988, 3 * kCentimetre, kTabRow, ruler().height() - 1);
    // The last pixel row inside the ruler still counts as on it, so the stop moves to 1704; two
    // pixels below the edge, the next drag removes it.
    ASSERT_EQ(paragraph().tabPositions().size(), 1);
    EXPECT_EQ(rtf::twips(paragraph().tabPositions().front().position), 3 * kCentimetre);
    drag(3 * kCentimetre, 3 * kCentimetre, kTabRow, ruler().height() + 2);
    EXPECT_TRUE(paragraph().tabPositions().isEmpty());
}

TEST_F(Ruler, WithEveryTabMarkInUseAClickSetsNoStop)
{
    QList<int> stops;
    for (int i = 1; i <= editor::kTabMarks; ++i)
        stops << i * 142;
    view().setIndents(0, 0, 0, stops);
    // The stops were set through the view, so the ruler has to take them in before the click for
    // its marks to be full.
    frame().ruler().updateFromView();
    drag(12 * kCentimetre, 12 * kCentimetre, kTabRow);
    // Both the count and the last stop are checked, so a click that replaced the last stop would
    // fail as well.
    EXPECT_EQ(paragraph().tabPositions().size(), editor::kTabMarks);
    EXPECT_EQ(rtf::twips(paragraph().tabPositions().back().position), editor::kTabMarks * 142);
}

class TableRuler : public Ruler {
protected:
    TableRuler()
        : Ruler(
              "{\\rtf1\\ansi\\ansicpg1251 \\trowd\\cellx2000\\cellx5000 \\intbl [1]\\cell [511]\\cell\\row"
              "\\trowd\\cellx2000\\cellx5000 \\intbl \\'c8\\'f2\\'ee\\'e3\\'ee\\cell\\cell\\row\\pard\\par}")
    {
    }
};

TEST_F(TableRuler, MovesACellBorderInEveryRow)
{
    QTextCursor inCell(&text());
    // The document begins with a block before the table; one step forward puts the caret into the
    // first cell.
    inCell.movePosition(QTextCursor::NextCharacter);
    view().setTextCursor(inCell);
    frame().ruler().updateFromView();
    ASSERT_TRUE(ruler().marks().tableMode);
    EXPECT_EQ(ruler().marks().tabs[0], 2000);
    EXPECT_EQ(ruler().marks().tabs[1], 5000);

    // 2272 is 16 steps of 142, so snapping leaves it as it is. The border at 5000 is not on a step
    // and must still come through unchanged.
    drag(2000, 2272, kTabRow);
    const QByteArray saved = app->document()->rtf().save();
    // The closing backslash keeps a longer number that begins with 2272 from being counted; two
    // matches mean one for either row.
    EXPECT_EQ(saved.count("\\cellx2272\\"), 2) << saved.toStdString();
    EXPECT_FALSE(saved.contains("cellx2000"));
    EXPECT_EQ(saved.count("\\cellx5000"), 2);
    EXPECT_EQ(ruler().marks().tabs[0], 2272);
    screenshot(frame(), "editor-ruler-table");
}

class RowsRuler : public Ruler {
protected:
    RowsRuler()
        : Ruler("{\\rtf1\\ansi\\ansicpg1251 \\trowd\\cellx5000 \\intbl A\\cell\\row"
                "\\trowd\\cellx2000\\cellx5000 \\intbl B\\cell C\\cell\\row\\pard\\par}")
    {
    }
};

TEST_F(RowsRuler, ShowsTheBordersOfTheSelectedRows)
{
    const auto caretAt = [&](const QString& letter) {
        view().setTextCursor(text().find(letter));
        frame().ruler().updateFromView();
        std::vector<int> shown;
        for (int tab : ruler().marks().tabs) {
            // A zero marks an unused slot, so the list keeps the borders in slot order without the
            // gaps.
            if (tab != 0)
                shown.push_back(tab);
        }
        return shown;
    };
    EXPECT_EQ(caretAt("A"), std::vector<int>({5000}));
    EXPECT_EQ(caretAt("B"), std::vector<int>({2000, 5000}));
    QTextCursor both = text().find("A");
    // The selection runs from before A to after C and so covers both rows, whose borders differ.
    both.setPosition(text().find("C").position(), QTextCursor::KeepAnchor);
    view().setTextCursor(both);
    frame().ruler().updateFromView();
    // Slots follow the order in which the rows bring their borders, not their size: the upper row
    // gives 5000, then the lower one adds 2000.
    EXPECT_EQ(ruler().marks().tabs[0], 5000);
    EXPECT_EQ(ruler().marks().tabs[1], 2000);
}

TEST(RulerMarks, SnapToTheUnitWithAHalfGoingUp)
{
    EXPECT_EQ(editor::snapped(1931, 142), 1988);
    // 71 is exactly half of 142 and goes up to the next step; 70 falls back to 0.
    EXPECT_EQ(editor::snapped(71, 142), 142);
    EXPECT_EQ(editor::snapped(70, 142), 0);
    editor::RulerMarks marks;
    marks.tabs[0] = 900;
    marks.tabs[3] = 300;
    marks.tabs[5] = 900;
    // The slots hold 900, 300 and 900 with unused ones between; the stops come out sorted, without
    // the gaps and with the repeated 900 once.
    EXPECT_EQ(marks.tabStops(), QList<int>({300, 900}));
}

} // namespace
