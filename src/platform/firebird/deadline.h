#pragma once

#include <chrono>

namespace fb {

/// How long a call to the server may go without an answer before its connection is given up: cut from the
/// client's side, which ends the call with `engine::kNoAnswer`. Each call has its own, so a slow link that
/// goes on answering is never cut. It also bounds the wait for a connection. Zero: no limit. Any thread.
/// Until set, the installation's.
void setCallDeadline(std::chrono::milliseconds deadline);
std::chrono::milliseconds callDeadline();

/// The installation's `ServerTimeout`, in seconds; 30 when it names none.
std::chrono::milliseconds installedCallDeadline();

/// Told, on the calling thread and before it waits, of every call that waits for the server, connecting
/// included: a diagnostic of which thread talks to the server. Returns the previous one; null for none.
using CallObserver = void (*)();
CallObserver setCallObserver(CallObserver observer);

namespace detail {
/// Tells the observer, when there is one.
void noteCall();
} // namespace detail

} // namespace fb
