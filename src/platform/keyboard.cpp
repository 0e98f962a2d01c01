#include "platform/keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

bool isLockKeyOn(LockKey key)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;

    constexpr const char* kIndicators[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    const Atom indicator = XInternAtom(display, kIndicators[static_cast<int>(key)], False);
    Bool on = False;
    return XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
}
