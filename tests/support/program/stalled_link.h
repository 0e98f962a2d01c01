#pragma once

// A test of windows over a link to the server that stalls, and what it sees of them meanwhile.

#include "platform/firebird/deadline.h"
#include "support/link_relay.h"
#include "support/program/program_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTimer>

/// Counts the paint events of a window and its children.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& window)
    {
        qApp->installEventFilter(this);
        m_window = &window;
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == m_window)
                ++m_count;
        return false;
    }

private:
    QWidget* m_window;
    int m_count = 0;
};

class StalledLink : public ProgramTest {
protected:
    StalledLink() : m_deadline(fb::callDeadline())
    {
        fb::setCallDeadline(std::chrono::seconds(2));
        connectThroughTheRelay(AccessMode::User);
    }
    ~StalledLink() override
    {
        DbDisconnect();
        fb::setCallDeadline(m_deadline);
    }

    /// The shared session as `mode`, through the relay.
    void connectThroughTheRelay(AccessMode mode)
    {
        connectAs(mode);
        LoginServer = relay.server();
        DbConnect();
    }

    /// While `act` waits on the stalled link: after 1.5 s, what the windows do then.
    struct Seen {
        bool panel = false;     ///< the wait panel showed
        int framePaints = 0;    ///< the main window painted meanwhile
        qint64 answeredAt = -1; ///< milliseconds from the start to the program's turn to look
    };
    Seen whileStalled(const std::function<void()>& act,
                      const std::function<void(QWidget& panel)>& inside = {})
    {
        Seen seen;
        PaintCounter paints(frame());
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(1500, [&] {
            seen.answeredAt = clock.elapsed();
            frame().update();
            QApplication::processEvents();
            seen.framePaints = paints.count();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == "waitPanel" && window->isVisible()) {
                    seen.panel = true;
                    if (inside)
                        inside(*window);
                }
        });
        relay.stall();
        act();
        relay.forward();
        EXPECT_LT(seen.answeredAt, 1900) << "the program was deaf while it waited";
        return seen;
    }

    /// `act` waits on the stalled link until the deadline ends it with its message, the wait panel showing and
    /// the main window painting meanwhile.
    Seen waitsForTheDeadline(const std::function<void()>& act)
    {
        messages.expect("Сервер Базы данных не отвечает");
        const Seen seen = whileStalled(act);
        messages.verify();
        EXPECT_TRUE(seen.panel);
        EXPECT_GT(seen.framePaints, 0) << "the main window did not paint while it waited";
        return seen;
    }

    LinkRelay relay;

private:
    std::chrono::milliseconds m_deadline;
};
