#include "db/database_work.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<DatabaseWorkRunner*> installed = nullptr;

} // namespace

DatabaseWorkRunner* setDatabaseWorkRunner(DatabaseWorkRunner* runner)
{
    return installed.exchange(runner);
}

void runDatabaseWork(const std::function<void()>& work)
{
    if (DatabaseWorkRunner* runner = installed.load())
        runner->run(work);
    else
        work();
}
