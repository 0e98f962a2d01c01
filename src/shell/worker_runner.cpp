/*
 * Runs one job at a time on a worker thread and mirrors its progress in a bar and a label. start
 * locks the widgets, optionally holds the program's input, and launches the thread; a timer calls
 * poll, which reads the shared progress state. When the thread finishes, end runs on the GUI
 * thread, undoes what start did and emits finished. The event filter, active only while m_thread
 * is set, refuses closing and held input.
 */
#include "shell/worker_runner.h"

#include "common/progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

#include <cmath>

namespace {

/// The bar counts tenths of a per cent, so that its creeping shows.
constexpr int kBarSteps = 1000;
constexpr int kStepsPerPercent = kBarSteps / kProgressFinished;
/// After this long in one stage the bar has gone about two thirds of the way that it may creep.
constexpr double kCreepSeconds = 30;

} // namespace

WorkerRunner::WorkerRunner(QWidget& window) : m_window(window)
{
    window.installEventFilter(this);
    connect(&m_timer, &QTimer::timeout, this, &WorkerRunner::poll);
}

WorkerRunner::~WorkerRunner()
{
    // Destroying a QThread that still runs is fatal, so the destructor blocks until the work is
    // over.
    if (m_thread)
        m_thread->wait();
}

void WorkerRunner::wait()
{
    // Blocks the calling thread. isRunning stays true afterwards, because m_thread is released
    // only in end, which the event loop has yet to call.
    if (m_thread)
        m_thread->wait();
}

int WorkerRunner::shownProgress(int percent, std::chrono::milliseconds inStage)
{
    if (percent >= kProgressFinished)
        return kBarSteps;
    const int reached = std::clamp(percent, 0, kProgressFinished - 1) * kStepsPerPercent;
    // Half of what remains is the limit of the creeping. At 40 percent, 400 steps are reached and
    // the room is 300; after 30 seconds there 1 - 1/e, about 0.63 of it, is used, so the bar
    // stands at 589 and never passes 700.
    const double creepRoom = (kBarSteps - reached) / 2.0;
    const double seconds = std::chrono::duration<double>(inStage).count();
    return reached + static_cast<int>(creepRoom * (1 - std::exp(-seconds / kCreepSeconds)));
}

QProgressBar* WorkerRunner::hiddenBar(const char* objectName)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(objectName);
    bar->hide();
    return bar;
}

QLabel* WorkerRunner::hiddenStage(const char* objectName, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

void WorkerRunner::start(Job job)
{
    if (m_thread)
        return;
    m_job = std::move(job);
    SetProgressText({});
    ResetProgress(); // a poll before the work begins must not see the last one's end

    m_wasEnabled.clear();
    for (QWidget* widget : std::as_const(m_job.locked)) {
        m_wasEnabled.append({widget, widget->isEnabled()});
        widget->setEnabled(false);
    }
    if (m_job.bar) {
        m_job.bar->setRange(0, kBarSteps);
        m_job.bar->setValue(0);
        m_job.bar->show();
    }
    if (m_job.stage) {
        // Kept both as the text for stages that set none and to be put back at the end.
        m_stageCaption = m_job.stage->text();
        m_job.stage->show();
    }

    if (m_job.holdInput) {
        m_heldWindows.clear();
        for (QWidget* window : QApplication::topLevelWidgets())
            m_heldWindows.insert(window);
        for (QWidget* window : std::as_const(m_job.passing))
            m_heldWindows.remove(window);
        // A filter on the application sees the events of all its windows; end must remove it and
        // restore the cursor, each once.
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_percent = 0;
    m_inStage.start();
    // The work is copied into the thread's function, so the worker does not touch m_job.
    m_thread.reset(QThread::create([work = m_job.work] {
        // An exception leaving the thread's function would terminate the program.
        try {
            work();
        } catch (...) {
            SetProgressAborted(true); // the work shows its errors; this one escaped it
        }
        FinishProgress();
    }));
    // The signal is emitted on the worker thread while this object lives on the GUI thread, so the
    // call to end is queued there. Connected before the start, so that even very short work is not
    // missed.
    connect(m_thread.get(), &QThread::finished, this, &WorkerRunner::end);
    m_thread->start();
    m_timer.start(m_job.period);
}

void WorkerRunner::poll()
{
    const int percent = GetProgressPercent();
    if (percent != m_percent) {
        m_percent = percent;
        // A new percentage starts the creeping afresh from its own position.
        m_inStage.restart();
    }
    if (m_job.bar) {
        const int shown = shownProgress(percent, std::chrono::milliseconds(m_inStage.elapsed()));
        // The bar never moves back: if it has crept to 589 at 40 percent and the work then reports
        // 45, it waits at 589 until the new value overtakes it.
        m_job.bar->setValue(std::max(m_job.bar->value(), shown));
    }
    if (m_job.stage) {
        const QString text = GetProgressText();
        m_job.stage->setText(text.isEmpty() ? m_stageCaption : text);
    }
}

void WorkerRunner::end()
{
    m_timer.stop();
    // finished is emitted shortly before the thread has really ended, and it may be deleted only
    // after that.
    m_thread->wait();
    m_thread.reset();
    if (m_job.holdInput) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        m_heldWindows.clear();
    }
    SetProgressPercent(kProgressNoted);
    const bool succeeded = !IsProgressAborted();

    for (const auto& [widget, enabled] : std::as_const(m_wasEnabled)) {
        // Null when the widget was deleted while the work ran.
        if (widget)
            widget->setEnabled(enabled);
    }
    if (m_job.bar)
        m_job.bar->hide();
    if (m_job.stage) {
        m_job.stage->setText(m_stageCaption);
        m_job.stage->hide();
    }
    // Last, when the thread is released and the widgets are restored, so that a handler may start
    // the next job at once.
    emit finished(succeeded);
}

bool WorkerRunner::isHeld(QObject* watched) const
{
    // A window that came up after the work began is one of the work's messages, which must be answerable.
    const QWidget* window = nullptr;
    if (const auto* widget = qobject_cast<QWidget*>(watched))
        window = widget->window();
    else if (const auto* handle = qobject_cast<QWindow*>(watched)) {
        // Input reaches the native window before any widget, so its handle is traced back to the
        // widget that owns it.
        for (const QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->windowHandle() == handle)
                window = candidate;
    }
    // An object that leads to no window, such as a shortcut, counts as held.
    return window == nullptr || m_heldWindows.contains(const_cast<QWidget*>(window));
}

bool WorkerRunner::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_thread)
        return false;
    if (m_job.holdInput) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            if (isHeld(watched))
                return true;
            break;
        case QEvent::Close:
            if (const auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->isWindow() && isHeld(watched)) {
                // Both steps are needed: a close event is accepted by default, so swallowing it
                // without ignore would still let the window close.
                event->ignore();
                return true;
            }
            return false;
        default:
            break;
        }
    }
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    // An Esc that no child has used arrives at the window; swallowed here, it cannot reject a
    // dialog.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}
