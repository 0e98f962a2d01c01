#include "shared/gui_thread.h"

#include <QCoreApplication>
#include <QThread>

#include <deque>
#include <future>
#include <mutex>

namespace {

/// Takes the work of other threads to the GUI thread. The work passes under a lock of ours and the call that
/// wakes the GUI thread carries nothing: a blocking queued call hands its functor over under Qt's own locks,
/// which the thread sanitizer does not see, and it would take every message of a worker for a race.
class GuiRelay final : public QObject {
    Q_OBJECT

public:
    explicit GuiRelay(QObject* parent) : QObject(parent) {}

    void run(const std::function<void()>& work)
    {
        std::packaged_task<void()> task(work);
        std::future<void> done = task.get_future();
        {
            const std::scoped_lock held(m_lock);
            m_waiting.push_back(std::move(task));
        }
        QMetaObject::invokeMethod(this, "runWaiting", Qt::QueuedConnection);
        done.get();
    }

private:
    /// A dialog among them runs an event loop, in which the next call may come before this one has ended.
    Q_INVOKABLE void runWaiting()
    {
        std::deque<std::packaged_task<void()>> taken;
        {
            const std::scoped_lock held(m_lock);
            taken.swap(m_waiting);
        }
        for (auto& task : taken)
            task();
    }

    std::mutex m_lock;
    std::deque<std::packaged_task<void()>> m_waiting;
};

GuiRelay* relay = nullptr;

/// With the application, on the GUI thread, before any worker can ask.
void makeRelay()
{
    relay = new GuiRelay(qApp);
}
Q_COREAPP_STARTUP_FUNCTION(makeRelay)

} // namespace

void runOnGuiThread(const std::function<void()>& work)
{
    if (QThread::currentThread() == qApp->thread())
        return work();
    relay->run(work);
}

#include "gui_thread.moc"
