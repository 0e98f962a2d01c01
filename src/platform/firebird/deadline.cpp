#include "platform/firebird/deadline.h"

#include "platform/firebird/client.h"
#include "platform/firebird/client_library.h"
#include "platform/installation.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace fb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kDefaultDeadline(30);

/// Negative until set or read from the installation.
std::atomic<std::chrono::milliseconds::rep> deadlineMilliseconds = -1;

std::atomic<CallObserver> callObserver = nullptr;

/// The calls that wait for the server, and a thread that cuts the connection of one that has waited too long.
/// The cut happens under the lock, which the call's end takes too, so the handle stays that of the call.
class Watchdog {
public:
    static Watchdog& instance()
    {
        static Watchdog* watchdog = new Watchdog; // left to the end of the process, with its thread
        return *watchdog;
    }

    quint64 add(isc_db_handle handle, Clock::time_point due, detail::Attachment& attachment)
    {
        const std::scoped_lock held(m_lock);
        const quint64 id = ++m_last;
        m_calls.emplace(id, Call{handle, due, &attachment});
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        // Calls come by the thousand: the thread is woken only when it would sleep past this one's end.
        if (due < m_sleepingUntil)
            m_wake.notify_one();
        return id;
    }

    void remove(quint64 id)
    {
        const std::scoped_lock held(m_lock);
        m_calls.erase(id);
    }

    void abort(const detail::Attachment& attachment)
    {
        const std::scoped_lock held(m_lock);
        std::erase_if(m_calls, [&](auto& entry) {
            if (entry.second.attachment != &attachment)
                return false;
            cut(entry.second, engine::kCancelled);
            return true;
        });
    }

private:
    struct Call {
        isc_db_handle handle;
        Clock::time_point due;
        detail::Attachment* attachment;
    };

    void run()
    {
        std::unique_lock held(m_lock);
        for (;;) {
            auto next = m_calls.begin();
            for (auto call = m_calls.begin(); call != m_calls.end(); ++call)
                if (call->second.due < next->second.due)
                    next = call;
            m_sleepingUntil = next == m_calls.end() ? Clock::time_point::max() : next->second.due;
            if (m_sleepingUntil == Clock::time_point::max()) {
                m_wake.wait(held);
                continue;
            }
            if (Clock::now() < m_sleepingUntil) {
                m_wake.wait_until(held, m_sleepingUntil);
                continue;
            }
            cut(next->second, engine::kNoAnswer);
            m_calls.erase(next);
        }
    }

    /// Under the lock.
    static void cut(const Call& call, int reason)
    {
        call.attachment->cutBy = reason;
        detail::Status ignored;
        isc_db_handle handle = call.handle;
        detail::client().fb_cancel_operation(ignored, &handle, fb_cancel_abort);
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::map<quint64, Call> m_calls;
    quint64 m_last = 0;
    Clock::time_point m_sleepingUntil = Clock::time_point::min(); ///< before the thread's first turn
    std::thread m_thread;
};

} // namespace

void setCallDeadline(std::chrono::milliseconds deadline)
{
    deadlineMilliseconds = deadline.count();
}

std::chrono::milliseconds callDeadline()
{
    if (deadlineMilliseconds.load() < 0) {
        std::chrono::milliseconds::rep unread = -1;
        deadlineMilliseconds.compare_exchange_strong(unread, installedCallDeadline().count());
    }
    return std::chrono::milliseconds(deadlineMilliseconds.load());
}

std::chrono::milliseconds installedCallDeadline()
{
    const std::optional<int> seconds = Installation::load().serverTimeoutSeconds;
    return seconds ? std::chrono::seconds(*seconds) : std::chrono::milliseconds(kDefaultDeadline);
}

namespace detail {

void abortWaitingCalls(const Attachment& attachment)
{
    Watchdog::instance().abort(attachment);
}

void noteCall()
{
    if (const CallObserver observer = callObserver.load())
        observer();
}

CallWatch::CallWatch(Attachment& attachment)
{
    noteCall();
    // Without a deadline the call is watched all the same, for `abortWaitingCalls`.
    const std::chrono::milliseconds deadline = callDeadline();
    if (attachment.handle != 0)
        m_id = Watchdog::instance().add(
            attachment.handle, deadline.count() > 0 ? Clock::now() + deadline : Clock::time_point::max(),
            attachment);
}

CallWatch::~CallWatch()
{
    if (m_id != 0)
        Watchdog::instance().remove(m_id);
}

} // namespace detail
CallObserver setCallObserver(CallObserver observer)
{
    return callObserver.exchange(observer);
}

} // namespace fb
