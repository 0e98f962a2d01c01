#include "shell/database_worker.h"

#include "db/session.h"
#include "shell/worker_runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// The window that the user is in: the modal one, else the active one; null when the program has none.
QWidget* windowInUse()
{
    QWidget* window = QApplication::activeModalWidget();
    return window ? window : QApplication::activeWindow();
}

/// How long a work runs before the panel shows: a quick one passes unseen.
constexpr int kPanelDelayMilliseconds = 1000;

/// The panel of a work that takes long: its own small window over the one that waits.
class WaitPanel final : public QWidget {
public:
    explicit WaitPanel(QWidget* over)
        : QWidget(over, Qt::Tool | Qt::FramelessWindowHint), m_stage(new QLabel(kCaption)),
          m_bar(new QProgressBar), m_abort(new QPushButton("Прервать"))
    {
        setObjectName("waitPanel");
        setFrameStyle();
        m_stage->setObjectName("waitStage");
        m_bar->setObjectName("waitProgress");
        m_bar->setTextVisible(false);
        m_abort->setObjectName("abortWait");
        QObject::connect(m_abort, &QPushButton::clicked, this, [] {
            if (const fb::Database* database = SharedDatabase())
                database->abortWaitingCalls();
        });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_stage);
        layout->addWidget(m_bar);
        layout->addWidget(m_abort, 0, Qt::AlignRight);
        setMinimumWidth(fontMetrics().horizontalAdvance(kCaption) + 2 * layout->contentsMargins().left());
        m_raising.setInterval(kRaiseIntervalMilliseconds);
        QObject::connect(&m_raising, &QTimer::timeout, this, [this] { raiseOverItsWindow(); });
    }

    QLabel* stage() const { return m_stage; }
    QProgressBar* bar() const { return m_bar; }

    void showOver(const QWidget* window)
    {
        adjustSize();
        if (window)
            move(window->mapToGlobal(window->rect().center()) - rect().center());
        show();
        raise();
        // A window manager restacks the program's windows when one of them is clicked, and a modal dialog
        // then lands above its panel, with nothing said to the program: while the user is in the window
        // waited over, the panel goes back on top. Not over a message of the work, nor over other programs.
        m_over = window;
        m_raising.start();
    }

private:
    /// Short enough that «Прервать» is back before the user looks for it.
    static constexpr int kRaiseIntervalMilliseconds = 250;

    void raiseOverItsWindow()
    {
        if (m_over && windowInUse() == m_over && QGuiApplication::applicationState() == Qt::ApplicationActive)
            raise();
    }

    static constexpr auto kCaption = "Ожидание ответа сервера Базы данных…";

    void setFrameStyle()
    {
        setAutoFillBackground(true);
        setStyleSheet("#waitPanel { border: 1px solid palette(mid); }");
    }

    QLabel* m_stage;
    QProgressBar* m_bar;
    QPushButton* m_abort;
    QPointer<const QWidget> m_over;
    QTimer m_raising;
};

} // namespace

DatabaseWorker::DatabaseWorker() : m_previous(setDatabaseWorkRunner(this)) {}

DatabaseWorker::~DatabaseWorker()
{
    setDatabaseWorkRunner(m_previous);
}

void DatabaseWorker::run(const std::function<void()>& work)
{
    if (QThread::currentThread() != qApp->thread())
        return work();
    // Asked for by a slot that runs in the wait for another work, such as a timer's: the session is the
    // other's until that work ends, on the worker. The other's wait itself ends only after this one, which is
    // further up the stack, so it is not waited for.
    while (m_busy)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_busy = true;

    QWidget* window = windowInUse();
    QWidget alone; // what the runner guards when no window is active
    WaitPanel panel(window);
    panel.stage()->hide();
    panel.bar()->hide();
    WorkerRunner runner(window ? *window : alone);
    QEventLoop loop;
    QObject::connect(&runner, &WorkerRunner::finished, &loop, [this, &loop] {
        m_busy = false;
        loop.quit();
    });
    QTimer reveal;
    reveal.setSingleShot(true);
    QObject::connect(&reveal, &QTimer::timeout, &panel, [&] { panel.showOver(window); });
    runner.start(
        {.work = work, .bar = panel.bar(), .stage = panel.stage(), .holdInput = true, .passing = {&panel}});
    reveal.start(kPanelDelayMilliseconds);
    loop.exec();
}

void runDatabaseWorkUnpainted(QWidget& widget, const std::function<void()>& work)
{
    struct Held {
        QWidget& widget;
        ~Held() { widget.setUpdatesEnabled(true); }
    } held{widget};
    widget.setUpdatesEnabled(false);
    runDatabaseWork(work);
}
