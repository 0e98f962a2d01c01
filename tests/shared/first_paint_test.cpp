#include "shared/first_paint.h"

#include "support/windows.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <memory>

namespace {

/// Counts its paints, so that a test can tell whether the action came after the first.
class Window final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

TEST(FirstPaint, TheActionComesOnceAfterThePaint)
{
    Window window;
    int calls = 0, paintsBefore = -1;
    callAfterFirstPaint(window, [&] {
        ++calls;
        paintsBefore = window.paints;
    });
    settle();
    EXPECT_EQ(calls, 0) << "not before the window is shown";

    present(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }));
    EXPECT_EQ(paintsBefore, 1);
    window.repaint();
    window.hide();
    window.show();
    settle();
    EXPECT_EQ(calls, 1);
}

TEST(FirstPaint, AWindowHiddenUnpaintedStillGetsIt)
{
    Window window;
    int calls = 0;
    callAfterFirstPaint(window, [&] { ++calls; });
    window.show(); // and hidden before the event loop has exposed it
    window.hide();
    settle();
    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(calls, 1);
}

TEST(FirstPaint, NothingComesOnceTheWindowIsGone)
{
    auto window = std::make_unique<Window>();
    bool called = false;
    callAfterFirstPaint(*window, [&] { called = true; });
    QPaintEvent paint(window->rect());
    QApplication::sendEvent(window.get(), &paint);
    window.reset(); // before the turn of the event loop that would have called it
    settle();
    EXPECT_FALSE(called);
}
