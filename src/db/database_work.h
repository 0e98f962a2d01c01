#pragma once

#include <functional>

/// How database work that can take long is kept off the windows' thread. The program installs a runner that
/// does it on a worker while every window goes on painting; without one, and on a worker already, the work
/// runs at once.
class DatabaseWorkRunner {
public:
    virtual ~DatabaseWorkRunner() = default;
    /// Returns when the work has ended.
    virtual void run(const std::function<void()>& work) = 0;
};

/// Returns the previous runner. Not owning.
DatabaseWorkRunner* setDatabaseWorkRunner(DatabaseWorkRunner* runner);

/// Runs `work`, which may use the shared session and show messages, as the installed runner does. The work
/// must leave widgets alone, and its caller keep what it writes from being painted until it returns.
void runDatabaseWork(const std::function<void()>& work);

/// True on the thread that carries out such a work, while it does.
bool inDatabaseWork();

/// The same for work with a result.
template <class Work>
auto databaseWork(Work&& work)
{
    decltype(work()) result{};
    runDatabaseWork([&] { result = work(); });
    return result;
}
