#pragma once

#include <QWidget>

#include <functional>

/// Calls `action` once, on the turn of the event loop after the window's first paint has reached the screen
/// or, if the window is hidden unpainted, after that. Nothing is called once the window has been deleted.
void callAfterFirstPaint(QWidget& window, std::function<void()> action);
