#include "platform/firebird/client_library.h"

#include "platform/firebird/exceptions.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace fb::detail {
namespace {

constexpr auto kLibraryName = "libfbclient.so.2";

std::atomic<bool> ending = false;

void noteEnding()
{
    ending = true;
}

ClientLibrary load()
{
    const auto refuse = [](const char* what) {
        throw LogicException("Database::Connect",
                             QString("Клиентская библиотека Базы данных недоступна: %1").arg(what));
    };
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        refuse(dlerror());
    // Registered after the statics of the program, so that it runs before they are destroyed.
    std::atexit(noteEnding);
    ClientLibrary loaded;
#define TAVO_CLIENT_RESOLVE(name)                                                                            \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(library, #name));                            \
    if (!loaded.name)                                                                                        \
        refuse(#name);
    TAVO_CLIENT_ENTRY_POINTS(TAVO_CLIENT_RESOLVE)
#undef TAVO_CLIENT_RESOLVE
    return loaded; // the library stays loaded for the rest of the process
}

} // namespace

ProgramSignals::ProgramSignals()
{
    sigaction(SIGINT, nullptr, &m_interrupt);
    sigaction(SIGTERM, nullptr, &m_terminate);
}

ProgramSignals::~ProgramSignals()
{
    sigaction(SIGINT, &m_interrupt, nullptr);
    sigaction(SIGTERM, &m_terminate, nullptr);
}

bool processEnding()
{
    return ending;
}

const ClientLibrary& client()
{
    static const ClientLibrary library = load(); // tried again at the next call when it threw
    return library;
}

} // namespace fb::detail
