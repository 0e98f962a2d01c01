/*
 * Hands a work to the installed runner, or does it on the calling thread when there is none, and
 * counts on each thread the works it is carrying.
 */
#include "db/database_work.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<DatabaseWorkRunner*> installed = nullptr;

// A count rather than a flag: when a nested work ends, the outer one still counts as running.
thread_local int worksCarried = 0;

void carry(const std::function<void()>& work)
{
    ++worksCarried;
    try {
        work();
    } catch (...) {
        --worksCarried;
        throw;
    }
    --worksCarried;
}

} // namespace

DatabaseWorkRunner* setDatabaseWorkRunner(DatabaseWorkRunner* runner)
{
    return installed.exchange(runner);
}

void runDatabaseWork(const std::function<void()>& work)
{
    if (DatabaseWorkRunner* runner = installed.load())
        runner->run([&] { carry(work); });
    else
        carry(work);
}

bool inDatabaseWork()
{
    return worksCarried > 0;
}
