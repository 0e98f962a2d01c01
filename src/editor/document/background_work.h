#pragma once

#include <QString>

#include <functional>

namespace editor {

/// Runs `work` on a thread of its own and returns once it has ended, rethrowing what it threw. Meanwhile the
/// windows keep painting and take no input; after about a second a window with `waiting` and a running bar
/// shows that the program is busy. `work` touches no widget and shows no message. GUI thread.
void runInBackground(const QString& waiting, const std::function<void()>& work);

/// Calls `step` on this thread until it gives 1, the share of the work done (0 to 1); between the calls the
/// windows paint and their input is held back as above, and after about a second a window with `waiting`
/// shows the share on a bar. A step should take some tens of milliseconds. GUI thread.
void runInSteps(const QString& waiting, const std::function<double()>& step);

} // namespace editor
