#include "platform/keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <dlfcn.h>

namespace {

/// Xlib, taken from the X11 platform of Qt, which has loaded it already; not loaded with the program, which
/// needs it only there.
struct Xlib {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XkbGetNamedIndicator) getNamedIndicator = nullptr;
};

const Xlib& xlib()
{
    static const Xlib functions = [] {
        Xlib loaded;
        if (void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL)) {
            loaded.internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(library, "XInternAtom"));
            loaded.getNamedIndicator =
                reinterpret_cast<decltype(&XkbGetNamedIndicator)>(dlsym(library, "XkbGetNamedIndicator"));
        }
        return loaded;
    }();
    return functions;
}

} // namespace

bool isLockKeyOn(LockKey key)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !xlib().internAtom || !xlib().getNamedIndicator)
        return false;

    constexpr const char* kIndicators[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    const Atom indicator = xlib().internAtom(display, kIndicators[static_cast<int>(key)], False);
    Bool on = False;
    return xlib().getNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
}
