#pragma once

// What the window's thread does while the editor waits for a file or the database.

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>

#include <functional>

/// Counts the turns of the window's thread, every 50 ms, the longest time between two, and sees whether the
/// wait window came up and what its bar showed.
class BusyWatch {
public:
    explicit BusyWatch(std::function<void()> eachTurn = {}) : m_eachTurn(std::move(eachTurn))
    {
        m_sinceTurn.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++turns;
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTurn.restart());
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != "backgroundWait" || !window->isVisible())
                    continue;
                indicated = true;
                const auto* bar = qobject_cast<QProgressDialog*>(window);
                if (bar && bar->maximum() == 0)
                    ran = true;
                else if (bar && (shares.isEmpty() || shares.last() != bar->value()))
                    shares.append(bar->value());
            }
            if (m_eachTurn)
                m_eachTurn();
        });
        m_timer.start(50);
    }

    /// The longest time between two turns, counting from the start and to now.
    qint64 longestGapMs() const { return std::max(m_longestGapMs, m_sinceTurn.elapsed()); }

    int turns = 0;
    bool indicated = false;
    QList<int> shares; ///< the values of the wait window's bar while it counted, each one once
    bool ran = false;  ///< whether the bar ran without counting

private:
    std::function<void()> m_eachTurn;
    QElapsedTimer m_sinceTurn;
    qint64 m_longestGapMs = 0;
    QTimer m_timer;
};
