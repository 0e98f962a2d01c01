/*
 * Runs an action once after a window is first painted or hidden, through an event filter that then
 * removes itself.
 */
#include "shared/first_paint.h"

#include <QEvent>
#include <QTimer>

namespace {

class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> action)
        : QObject(&window), m_action(std::move(action))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Hide) {
            // The filter sees the event before the window does, so the action is queued, with the
            // window as its context.
            QTimer::singleShot(0, parent(), m_action);
            parent()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void callAfterFirstPaint(QWidget& window, std::function<void()> action)
{
    new AfterFirstPaint(window, std::move(action));
}
