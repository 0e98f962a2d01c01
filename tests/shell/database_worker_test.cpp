// The program's worker for database work: a work asked for while the windows wait for another one.

#include "shell/database_worker.h"
#include "support/testing.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

/// A slot that runs in the wait for a work, such as a timer's, and asks for one of its own: it waits for the
/// first work to end, runs, and then lets the first one's caller go on. Neither waits for the other for ever.
TEST(DatabaseWorker, AWorkAskedForDuringTheWaitForAnotherRunsAfterItAndBothReturn)
{
    const DatabaseWorker worker;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the windows wait for ever";
        std::fflush(nullptr);
        std::_Exit(1);
    });
    watchdog.start(10s);

    QStringList order;
    bool innerOnWorker = false;
    QTimer::singleShot(50ms, [&] {
        runDatabaseWork([&] {
            innerOnWorker = inDatabaseWork() && QThread::currentThread() != qApp->thread();
            order << "inner";
        });
        order << "inner returned";
    });
    QElapsedTimer clock;
    clock.start();
    runDatabaseWork([&] {
        QThread::msleep(300);
        order << "outer";
    });
    order << "outer returned";
    EXPECT_EQ(order, QStringList({"outer", "inner", "inner returned", "outer returned"}));
    EXPECT_TRUE(innerOnWorker);
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
