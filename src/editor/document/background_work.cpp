#include "editor/document/background_work.h"

#include "common/messages.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace editor {

namespace {

/// How long a wait goes unannounced.
constexpr int kQuietWaitMs = 1000;

/// Keeps the keyboard, the mouse and closing from every window while it is installed.
class InputHold : public QObject {
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(InputHold)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

/// The window that tells of a wait that goes on: hidden for its first second, then a bar that runs, or that
/// shows a share once one is given.
class WaitIndicator {
public:
    explicit WaitIndicator(const QString& waiting) : m_dialog(waiting, {}, 0, 0, QApplication::activeWindow())
    {
        m_dialog.setObjectName("backgroundWait");
        m_dialog.setWindowTitle(QApplication::applicationDisplayName());
        m_dialog.setCancelButton(nullptr);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setMinimumWidth(360); // room for the program's name in its title
        m_dialog.reset(); // shown by the timer, not by itself
        m_announce.setSingleShot(true);
        QObject::connect(&m_announce, &QTimer::timeout, &m_dialog, [this] {
            m_dialog.setRange(0, m_share < 0 ? 0 : kScale);
            m_dialog.setValue(std::max(m_share, 0));
            m_dialog.show();
        });
        m_announce.start(kQuietWaitMs);
    }

    void setShare(double share)
    {
        m_share = static_cast<int>(std::clamp(share, 0.0, 1.0) * kScale);
        if (!m_dialog.isVisible())
            return;
        if (m_dialog.maximum() != kScale)
            m_dialog.setRange(0, kScale); // a running bar that now counts
        m_dialog.setValue(m_share);
    }

private:
    static constexpr int kScale = 1000;
    QProgressDialog m_dialog;
    QTimer m_announce;
    int m_share = -1; ///< none: the bar runs
    const InputHold m_hold;
    const WaitCursor m_wait;
};

LongWork::LongWork(const QString& waiting) : m_indicator(std::make_unique<WaitIndicator>(waiting)) {}

LongWork::~LongWork() = default;

void LongWork::onThread(const std::function<void()>& work)
{
    onThread([&](const std::function<void(double)>&) { work(); });
}

void LongWork::onThread(const std::function<void(const std::function<void(double)>& share)>& work)
{
    constexpr int kShareScale = 1'000'000;
    std::atomic<int> told = -1; // none yet
    const std::function<void(double)> tell = [&](double share) {
        told = static_cast<int>(std::clamp(share, 0.0, 1.0) * kShareScale);
    };
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(tell);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    constexpr int kLookMs = 50;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (const int share = told; share >= 0)
            m_indicator->setShare(static_cast<double>(share) / kShareScale);
    });
    look.start(kLookMs);
    thread->start();
    loop.exec(); // the input that comes meanwhile is held back and dropped
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

void LongWork::inSteps(const std::function<double()>& step)
{
    for (double share = step(); share < 1; share = step()) {
        m_indicator->setShare(share);
        QApplication::processEvents();
    }
}

void runInBackground(const QString& waiting, const std::function<void()>& work)
{
    LongWork(waiting).onThread(work);
}

} // namespace editor
