// The page on its workspace: centred, scrolled as a whole, with the caret kept in sight.

#include "editor_window.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {

using editor::CWorkspaceView;

// Positions are taken from pageRect() in the coordinates of the visible area, so scrolling shows
// as a shift of that rectangle.
class Workspace : public EditorWindow {
protected:
    QScrollBar& vertical() { return *workspace().verticalScrollBar(); }
    QScrollBar& horizontal() { return *workspace().horizontalScrollBar(); }

    // Qt counts 120 units of angle to a notch, positive away from the user, so a negative count
    // scrolls down. The pixel delta is left empty, which leaves the angle as the only measure.
    void wheel(int notches)
    {
        const QPoint centre = page().rect().center();
        QWheelEvent event(centre, page().mapToGlobal(centre), {}, QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&page(), &event);
        settle();
    }
};

TEST_F(Workspace, CentresThePageWhileThereIsRoomAndScrollsItOtherwise)
{
    const QRect sheet = workspace().pageRect();
    // Without spare width on both sides the next check would say nothing about centring.
    ASSERT_GT(page().width(), sheet.width());
    // QRect::right() is the last column inside the rectangle, hence the 1: in a width of 1000, a
    // sheet from 100 to 899 leaves 1000 - 1 - 899 = 100 on the right. An odd remainder cannot be
    // halved evenly, so one pixel is allowed.
    EXPECT_NEAR(sheet.left(), page().width() - 1 - sheet.right(), 1);
    // A short page still leaves something to scroll, and the workspace goes on beyond the page's bottom.
    EXPECT_GE(workspace().sceneRect().height(), CWorkspaceView::kMinimumExtent);
    screenshot(frame(), "editor-empty-page");

    // Narrow enough that the sheet no longer fits, which gives the horizontal bar a range. Each
    // end of that range must show its own gap.
    frame().resize(600, 600);
    settle();
    EXPECT_GT(horizontal().maximum(), 0);
    horizontal().setValue(horizontal().minimum());
    EXPECT_EQ(workspace().pageRect().left(), CWorkspaceView::kLeftGap);
    horizontal().setValue(horizontal().maximum());
    EXPECT_NEAR(page().width() - 1 - workspace().pageRect().right(), CWorkspaceView::kRightGap, 1);
}

TEST_F(Workspace, TheWheelScrollsSixtyPixelsANotchAndTheBottomLeavesItsGap)
{
    for (int i = 0; i < 60; ++i)
        typeText("Строка\n");
    vertical().setValue(0);
    // The top decreases as the page scrolls down, so the old value minus the new one is the
    // distance scrolled.
    const int top = workspace().pageRect().top();
    wheel(-3);
    EXPECT_EQ(top - workspace().pageRect().top(), 3 * CWorkspaceView::kWheelStep);
    wheel(3);
    EXPECT_EQ(workspace().pageRect().top(), top);

    // An arrow of the bar moves a line of 20 pixels, whatever the window's size.
    vertical().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_EQ(top - workspace().pageRect().top(), CWorkspaceView::kLineStep);
    vertical().triggerAction(QAbstractSlider::SliderSingleStepSub);
    settle();
    EXPECT_EQ(workspace().pageRect().top(), top);

    vertical().setValue(vertical().maximum());
    settle();
    EXPECT_NEAR(page().height() - 1 - workspace().pageRect().bottom(), CWorkspaceView::kBottomGap, 1);
}

TEST_F(Workspace, TypingPastTheBottomKeepsTheCaretInSight)
{
    for (int i = 0; i < 80; ++i)
        typeText("Ещё одна строка\n");
    typeText("Последняя");
    EXPECT_GT(vertical().value(), 0);
    // The caret stands behind the last character; one position back is that character itself,
    // which must lie in the visible area.
    const QPoint caret = pointOf(view().textCursor().position() - 1);
    EXPECT_TRUE(page().rect().contains(caret)) << caret.x() << ',' << caret.y();
}

TEST_F(Workspace, AClickOnTheSheetBelowTheTextPutsTheCaretThere)
{
    typeText("первая\nвторая");
    QWidget* elsewhere = &control(frame(), "fontFace");
    // The focus is put in the font box first, so that the click comes to a page that does not have
    // it.
    elsewhere->setFocus();
    const QRect sheet = workspace().pageRect();
    // Half way down the sheet is far below two short lines. The caret is expected at the end of
    // the last one, so the typed word continues it.
    QTest::mouseClick(&page(), Qt::LeftButton, {},
                      QPoint(sheet.center().x(), sheet.top() + sheet.height() / 2));
    typeText(" строка");
    EXPECT_EQ(text().toPlainText(), "первая\nвторая строка");
}

TEST_F(Workspace, ZoomScalesThePage)
{
    const int width = workspace().pageRect().width();
    workspace().setZoom(200);
    settle();
    // A rounding of one pixel in the first width is doubled here, hence the tolerance of 2.
    EXPECT_NEAR(workspace().pageRect().width(), 2 * width, 2);
    // Below the lowest zoom the value is raised to 10, not refused.
    workspace().setZoom(5);
    EXPECT_EQ(workspace().zoom(), 10);
}

} // namespace
