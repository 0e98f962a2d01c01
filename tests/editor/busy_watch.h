#pragma once

// What the window's thread does while the editor waits for a file or the database.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Counts the turns of the window's thread, every 50 ms, and sees whether the wait window came up.
class BusyWatch {
public:
    explicit BusyWatch(std::function<void()> eachTurn = {}) : m_eachTurn(std::move(eachTurn))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++turns;
            for (QWidget* window : QApplication::topLevelWidgets())
                indicated |= window->objectName() == "backgroundWait" && window->isVisible();
            if (m_eachTurn)
                m_eachTurn();
        });
        m_timer.start(50);
    }

    int turns = 0;
    bool indicated = false;

private:
    std::function<void()> m_eachTurn;
    QTimer m_timer;
};
