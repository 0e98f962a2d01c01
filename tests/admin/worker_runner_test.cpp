/*
 * Checks that WorkerRunner does its work away from the window's thread while the window stays
 * alive, locked and with a moving bar. The tests hold the work at a promise, look at the window
 * meanwhile, then release it and wait for the finished signal. Success or failure is read from
 * that signal. The work reports through the global progress functions, and the bar's arithmetic is
 * also checked alone, without a window.
 */
#include "common/progress.h"
#include "shell/worker_runner.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <future>

namespace {

using namespace std::chrono_literals;

/// A window with what a dialog of the administration has: a bar, a stage label and a button to lock.
struct Window {
    QDialog dialog;
    QProgressBar* bar = new QProgressBar;
    QLabel* stage = new QLabel("Подготовка...");
    QPushButton* button = new QPushButton("Начать");
    // Declared after the dialog that it refers to, so it is destroyed before it.
    WorkerRunner runner{dialog};
    std::optional<bool> outcome;

    Window()
    {
        auto* layout = new QVBoxLayout(&dialog);
        // The layout makes the dialog the parent of the three widgets, which then deletes them.
        layout->addWidget(stage);
        layout->addWidget(bar);
        layout->addWidget(button);
        bar->hide();
        stage->hide();
        QObject::connect(&runner, &WorkerRunner::finished, [this](bool succeeded) { outcome = succeeded; });
        present(dialog);
    }

    void start(std::function<void()> work)
    {
        // Without this a second start would find the outcome of the first, and waitForEnd would
        // return at once.
        outcome.reset();
        runner.start(
            {.work = std::move(work), .bar = bar, .stage = stage, .locked = {button}, .period = 20ms});
    }
    bool waitForEnd()
    {
        return QTest::qWaitFor([&] { return outcome.has_value(); }, 10'000);
    }
};

TEST(WorkerRunner, KeepsTheWindowAliveAndItsBarMovingUntilTheWorkEnds)
{
    Window window;
    std::promise<void> release;
    // The future is shared because std::function needs a callable that can be copied, and a plain
    // future can only be moved.
    window.start([done = release.get_future().share()] {
        ResetProgress();
        // Counted as aborted until the work clears the flag at its end, so work that stops halfway
        // is a failure.
        SetProgressAborted(true);
        SetProgressPercent(40);
        SetProgressText("Этап");
        done.wait();
        SetProgressAborted(false);
        FinishProgress();
    });
    // The text is set after the percentage, so once the label shows it the 40 has been reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.stage->text() == "Этап"; }));
    EXPECT_TRUE(window.bar->isVisible());
    EXPECT_FALSE(window.button->isEnabled());

    // The percentage stays at 40 while the bar goes on.
    const int before = window.bar->value();
    QTest::qWait(1000);
    // The bar counts in thousandths: 40 percent is 400.
    EXPECT_GE(before, 400);
    EXPECT_GT(window.bar->value(), before);
    EXPECT_LT(window.bar->value(), 1000);

    EXPECT_FALSE(window.dialog.close());
    QTest::keyClick(&window.dialog, Qt::Key_Escape);
    EXPECT_TRUE(window.dialog.isVisible());

    release.set_value();
    ASSERT_TRUE(window.waitForEnd());
    EXPECT_TRUE(*window.outcome);
    EXPECT_TRUE(window.button->isEnabled());
    EXPECT_FALSE(window.bar->isVisible());
    EXPECT_EQ(window.stage->text(), "Подготовка...");
    EXPECT_EQ(GetProgressPercent(), kProgressNoted);
    EXPECT_TRUE(window.dialog.close());
}

TEST(WorkerRunner, AWorkThatFailsOrThrowsEndsAsAFailure)
{
    Window window;
    // The runner must give the button back the state it had, not simply enable it.
    window.button->setEnabled(false);
    const std::function<void()> failing[] = {
        [] {
            ResetProgress();
            SetProgressAborted(true);
            SetProgressPercent(10);
            FinishProgress();
        },
        [] {
            ResetProgress();
            throw std::runtime_error("lost");
        },
    };
    for (const auto& work : failing) {
        window.start(work);
        ASSERT_TRUE(window.waitForEnd());
        EXPECT_FALSE(*window.outcome);
        EXPECT_FALSE(window.button->isEnabled()) << "it was disabled before";
    }
}

TEST(WorkerRunner, TheBarCreepsOnThroughAStageButReachesTheEndOnlyWithTheWork)
{
    for (const int percent : {0, 15, 70}) {
        EXPECT_EQ(WorkerRunner::shownProgress(percent, 0ms), percent * 10);
        EXPECT_GT(WorkerRunner::shownProgress(percent, 2s), WorkerRunner::shownProgress(percent, 1s));
        // A stage may creep at most halfway to the end: from 15 percent the bar starts at 150 and
        // stays within (1000 + 150) / 2 = 575.
        EXPECT_LE(WorkerRunner::shownProgress(percent, 24h), (1000 + percent * 10) / 2);
    }
    EXPECT_LT(WorkerRunner::shownProgress(99, 24h), 1000);
    EXPECT_EQ(WorkerRunner::shownProgress(100, 0ms), 1000);
    // A percentage above 100 is held at the full bar.
    EXPECT_EQ(WorkerRunner::shownProgress(130, 0ms), 1000);
}

} // namespace

namespace {

TEST(WorkerRunnerHold, WorkOnTheSessionHoldsOffClicksKeysAndClosingInEveryWindow)
{
    QDialog owner;
    WorkerRunner runner(owner);
    // It has no tie to the runner's owner, so the hold has to reach beyond the dialog that started
    // the work.
    QWidget other; // a modeless window of the program
    int clicks = 0;
    auto* button = new QPushButton("Другое окно", &other);
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    present(other);
    present(owner);

    std::promise<void> release;
    auto released = release.get_future().share();
    bool finished = false;
    QObject::connect(&runner, &WorkerRunner::finished, [&] { finished = true; });
    runner.start({.work = [released] { released.wait(); }, .holdInput = true});

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(other.close());

    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10'000));
    // The same click counts now, which shows that the hold and not the test's own setup stopped
    // the first one.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
