#pragma once

#include <functional>

/// Runs `work` on the GUI thread and returns once it has run: at once on the GUI thread itself, otherwise
/// when the GUI thread's event loop comes to it, which may be inside a dialog's.
void runOnGuiThread(const std::function<void()>& work);
