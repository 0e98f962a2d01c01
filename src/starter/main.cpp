// TAVOApp: reads the font configuration while the program and its libraries are being loaded.
//
// The login cannot show a letter before the font configuration has been read (some fifty files of XML), nor
// run a line before the dynamic loader has mapped and bound Qt and the program, and neither needs the other.
// So this small program starts the one on a thread and does the other itself: the program is the module
// modules/libtavo-program.so beside it, and Qt finds the configuration read when it fills its font database.
//
// It links the C library alone. Every symbol that the loader binds in Qt and in the program is looked for in
// this program and in what it links before anywhere else, so each library linked here would slow the loading
// that it runs beside. The font library is opened for the thread, and is the one that Qt binds to later.

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kProgram[] = "/modules/libtavo-program.so";
constexpr char kProgramMain[] = "tavoProgramMain";

using ReadFontConfiguration = int (*)();
using ProgramMain = int (*)(int, char**);

struct FontReading {
    ReadFontConfiguration read = nullptr;
    /// Where the thread was started on another processor: those that the program may run on, which the thread
    /// takes back once it is running.
    bool placed = false;
    cpu_set_t processors{};
};

void* readFontConfiguration(void* argument)
{
    const auto* reading = static_cast<const FontReading*>(argument);
    if (reading->placed)
        pthread_setaffinity_np(pthread_self(), sizeof reading->processors, &reading->processors);
    reading->read();
    return nullptr;
}

/// Starts reading the font configuration on a thread of its own. False where the font library is missing;
/// Qt then reads the configuration itself, or goes without.
///
/// The thread starts on another processor than this one. Left to itself, the kernel mostly started it on this
/// thread's processor and kept it there, and the two took turns rather than running side by side.
bool startReadingFontConfiguration(pthread_t& thread, FontReading& reading)
{
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    void* function = library != nullptr ? dlsym(library, "FcInit") : nullptr;
    if (function == nullptr)
        return false;
    reading.read = reinterpret_cast<ReadFontConfiguration>(function);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    const int here = sched_getcpu();
    if (here >= 0 && sched_getaffinity(0, sizeof reading.processors, &reading.processors) == 0) {
        cpu_set_t others = reading.processors;
        CPU_CLR(here, &others);
        reading.placed = CPU_COUNT(&others) > 0 &&
                         pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
    }
    const bool started = pthread_create(&thread, &attributes, readFontConfiguration, &reading) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

int fail(const char* what)
{
    std::fprintf(stderr, "TAVOApp: %s\n", what);
    return 127;
}

} // namespace

int main(int argc, char** argv)
{
    char path[PATH_MAX + sizeof kProgram];
    const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    if (length <= 0)
        return fail("the program's own path is unknown");
    path[length] = '\0';
    std::strcpy(std::strrchr(path, '/'), kProgram);

    pthread_t fonts{};
    FontReading fontReading;
    const bool reading = startReadingFontConfiguration(fonts, fontReading);
    // Bound as the program would have been at its start: lazily where a library allows it.
    void* program = dlopen(path, RTLD_LAZY | RTLD_GLOBAL);
    const char* notLoaded = program == nullptr ? dlerror() : nullptr;
    // Qt's font database must not read the configuration while the thread is still reading it.
    if (reading)
        pthread_join(fonts, nullptr);
    if (notLoaded != nullptr)
        return fail(notLoaded);
    const auto run = reinterpret_cast<ProgramMain>(dlsym(program, kProgramMain));
    if (run == nullptr)
        return fail(dlerror());
    return run(argc, argv);
}
