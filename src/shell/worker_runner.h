#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QThread;
class QWidget;

/// Runs long operations (update, backup, restore, import, the catalogue's searches) one at a time on a worker
/// thread, while their window goes on painting and cannot be closed.
///
/// The work follows common/progress.h: it begins with `ResetProgress` and sets the aborted flag, moves the
/// percentage and the stage's text, clears the flag when it has succeeded and shows its own errors. The GUI
/// thread must keep away from the shared session until `finished`:
///
///     DbDisconnect();
///     m_runner.start({.work = [login = currentLogin(), file] { BackupThread(login, file); },
///                     .bar = m_backupBar, .stage = m_backupStage, .locked = {m_folder, m_close}});
///     connect(&m_runner, &WorkerRunner::finished, this, [](bool succeeded) { DbConnect(); ... });
class WorkerRunner : public QObject {
    Q_OBJECT

public:
    struct Job {
        std::function<void()> work; ///< on the worker thread
        QProgressBar* bar = nullptr;
        /// Shows the work's stage text, or its own while the work has set none. May be null.
        QLabel* stage = nullptr;
        /// Disabled while the work runs, and then given back the state they had.
        QList<QWidget*> locked;
        /// How often the state is read. The bar moves on at least this often.
        std::chrono::milliseconds period = std::chrono::milliseconds(100);
        /// For work on the shared session: clicks and keys to every window of the program are swallowed, and
        /// the wait cursor is shown, until it ends. The work's own messages, which come up meanwhile, take
        /// them as usual.
        bool holdInput = false;
        /// Windows that take input all the same, such as the work's own panel.
        QList<QWidget*> passing;
    };

    /// Refuses to close the window, and Esc, while work runs.
    explicit WorkerRunner(QWidget& window);
    /// Waits for a work that still runs.
    ~WorkerRunner() override;

    /// Shows bar and stage, and hides them again at the end. Does nothing while another work runs.
    void start(Job job);
    bool isRunning() const { return m_thread != nullptr; }
    /// Until a work that still runs has ended, for an owner whose data the work writes.
    void wait();

    /// Where the bar stands, in tenths of a per cent, for a given percentage of the work and the time that it
    /// has stayed there: it creeps on towards the middle of the rest, ever more slowly, so that the user sees
    /// the work go on through a long stage; it reaches the end only with the work.
    static int shownProgress(int percent, std::chrono::milliseconds inStage);

    // A bar and a stage text for a job, hidden until it runs.
    static QProgressBar* hiddenBar(const char* objectName);
    static QLabel* hiddenStage(const char* objectName, const QString& text = {});

signals:
    /// On the GUI thread once the worker thread has ended. `succeeded` when the work cleared the aborted
    /// flag.
    void finished(bool succeeded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();
    void end();
    /// Whether input to that object is held: it belongs to a window that was open when the work began.
    bool isHeld(QObject* watched) const;

    QWidget& m_window;
    Job m_job;
    QList<std::pair<QPointer<QWidget>, bool>> m_wasEnabled;
    QSet<QWidget*> m_heldWindows; ///< compared only, never followed: one may close meanwhile
    QString m_stageCaption;
    std::unique_ptr<QThread> m_thread;
    QTimer m_timer;
    int m_percent = 0;
    QElapsedTimer m_inStage;
};
