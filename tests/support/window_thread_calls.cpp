/*
 * Records which calls to the server are made on the windows' thread, and by what route through the
 * program. `observe` is hooked into the client layer, drops calls from other threads and from
 * database work, and turns the stack into a line of function names. That line goes to the list of
 * the live `WindowThreadCalls`, to the map of the whole run, or to both. One mutex guards this
 * shared state, and the hook stays set as long as either of them needs it.
 */
#include "support/window_thread_calls.h"

#include "db/database_work.h"
#include "platform/firebird/deadline.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

std::mutex lock;
QStringList kept;                  // of the live WindowThreadCalls
bool keeping = false;              // whether one lives
// Allocated once and not deleted, so that it still exists when `writeRun` runs at the process's
// exit.
std::map<QString, QString>* run{}; // way in → the test that made it first, for the whole run

QString demangled(const char* name)
{
    int status = 0;
    // The demangler allocates with malloc, hence `free`. A name it cannot read, such as that of a
    // C function, is kept as it is.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                            &std::free);
    return QString::fromLatin1(status == 0 ? plain.get() : name);
}

/// A frame's function when it is of the test program itself (the product is linked into it) and not of the
/// client layer; empty otherwise. Looked up once for each address: the lookup reads the symbol table.
const QString& frameName(void* frame)
{
    // Has no lock of its own: `observe` holds the mutex all through `wayIn`. References to its
    // entries stay valid when the map grows.
    static std::unordered_map<void*, QString> names;
    if (const auto known = names.find(frame); known != names.end())
        return known->second;
    // The load address of the module that holds this very function, against which other frames are
    // compared.
    static Dl_info self = [] {
        Dl_info info{};
        dladdr(reinterpret_cast<void*>(&frameName), &info);
        return info;
    }();
    QString name;
    Dl_info info{};
    if (dladdr(frame, &info) != 0 && info.dli_fbase == self.dli_fbase && info.dli_sname != nullptr) {
        name = demangled(info.dli_sname);
        // Cuts the parameters: `Grid::fill(int)` becomes `Grid::fill`. A name without a
        // parenthesis stays whole.
        name = name.left(name.indexOf('('));
        // The client layer, this recorder, the standard library and GoogleTest would only lengthen
        // the way in. The empty name is cached as well, so such a frame is not looked up again.
        if (name.startsWith("fb::") || name.contains("frameName") || name.contains("wayIn") ||
            name.contains("observe") || name.startsWith("std::") || name.contains("testing::"))
            name.clear();
    }
    return names.emplace(frame, name).first->second;
}

/// The functions of the program that led here, innermost first.
QString wayIn()
{
    // Both limits cut the outer end, since `backtrace` starts with the innermost frame.
    void* frames[64];
    const int depth = backtrace(frames, 64);
    QStringList names;
    for (int i = 0; i < depth && names.size() < 40; ++i)
        if (const QString& name = frameName(frames[i]); !name.isEmpty())
            names << name;
    return names.join(" < ");
}

void observe()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // These tests need no lock, so calls on worker threads pass without waiting.
    if (application == nullptr || QThread::currentThread() != application->thread() || inDatabaseWork())
        return;
    const std::scoped_lock held(lock);
    if (!keeping && run == nullptr)
        return;
    const QString way = wayIn();
    // Every call is kept, repeats included, so `count` tells calls and not different ways.
    if (keeping)
        kept << way;
    if (run != nullptr && !run->contains(way)) {
        // Null when the call comes outside a test; the way is then recorded with an empty name.
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        run->emplace(way, test != nullptr ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : "");
    }
}

void writeRun()
{
    const std::scoped_lock held(lock);
    // Appending keeps what earlier processes wrote to the same file. Each line is the test, a tab
    // and the way in.
    QFile file(qEnvironmentVariable("TAVO_TEST_WINDOW_THREAD_CALLS"));
    if (run == nullptr || !file.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const auto& [way, test] : *run)
        file.write((test + "\t" + way + "\n").toUtf8());
}

} // namespace

WindowThreadCalls::WindowThreadCalls()
{
    const std::scoped_lock held(lock);
    // A single flag for the process: with two objects alive, the end of either would stop the
    // keeping for both.
    keeping = true;
    kept.clear();
    fb::setCallObserver(&observe);
}

WindowThreadCalls::~WindowThreadCalls()
{
    const std::scoped_lock held(lock);
    keeping = false;
    kept.clear();
    // While the whole run is recorded the observer must stay, or later calls would be missing from
    // the file.
    if (run == nullptr)
        fb::setCallObserver(nullptr);
}

int WindowThreadCalls::count() const
{
    const std::scoped_lock held(lock);
    return static_cast<int>(kept.size());
}

QStringList WindowThreadCalls::where() const
{
    const std::scoped_lock held(lock);
    return kept;
}

void WindowThreadCalls::clear()
{
    const std::scoped_lock held(lock);
    kept.clear();
}

void recordWindowThreadCallsOfTheRun()
{
    if (qEnvironmentVariableIsEmpty("TAVO_TEST_WINDOW_THREAD_CALLS"))
        return;
    {
        const std::scoped_lock held(lock);
        run = new std::map<QString, QString>; // written at the end of the process
    }
    fb::setCallObserver(&observe);
    std::atexit(&writeRun);
}
