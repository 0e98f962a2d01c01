#pragma once

#include <QString>
#include <QStringList>

/// The calls to the server made on the windows' thread. While one lives, each such call is kept with the
/// functions of the program that led to it, so that a test can tell that a window's work went to the worker
/// and the window went on painting. One at a time.
class WindowThreadCalls {
public:
    WindowThreadCalls();
    ~WindowThreadCalls();
    WindowThreadCalls(const WindowThreadCalls&) = delete;
    WindowThreadCalls& operator=(const WindowThreadCalls&) = delete;

    int count() const;
    /// Each call's way in, innermost function first, a call a line.
    QStringList where() const;
    void clear();
};

/// When TAVO_TEST_WINDOW_THREAD_CALLS names a file, every call to the server made on the windows' thread in
/// the whole run is written there at its end, each way in once, with the test that made it first.
void recordWindowThreadCallsOfTheRun();
