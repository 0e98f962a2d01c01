/*
 * Drives modal dialogs and popup menus from inside the event loops that they run themselves. A
 * timer of interval zero is started before the blocking call; it ticks inside the nested loop,
 * finds the window or menu that came up and works in it, after which the blocking call can return.
 * Failures inside a tick are reported to GoogleTest there, while `rowWith` throws to its caller.
 */
#include "support/program/selection_windows.h"

#include "documents/calculation_item.h"
#include "support/grids.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

void answerWindows(const std::function<void()>& open, std::vector<std::function<void(QWidget&)>> handlers)
{
    // A modal window that is already up belongs to the caller and must not be taken for the first
    // one to answer.
    const QWidget* outer = QApplication::activeModalWidget();
    std::size_t next = 0;
    QPointer<QWidget> last;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        // `last` keeps a window from being given to the next handler too. As a QPointer it turns
        // null once that window is deleted, so a new dialog at the same address still counts.
        if (!window || window == outer || window == last || next >= handlers.size())
            return;
        last = window;
        present(*window);
        try {
            handlers[next++](*window);
        } catch (const std::exception& error) {
            // An exception must not pass through Qt's event loop, so it becomes a test failure
            // here.
            ADD_FAILURE() << error.what();
        }
        if (last && last->isVisible()) {
            ADD_FAILURE() << "The window stayed open: " << last->windowTitle().toStdString();
            // Hiding a dialog ends its `exec`, so `open` can return instead of hanging the run.
            last->hide();
        }
    });
    watch.start(0);
    open();
    EXPECT_EQ(next, handlers.size()) << "Fewer windows came up than expected";
}

// The place in the list of `gridRows` is taken as the row number. The match is a substring and the
// first wins: with rows "A 100" and "A 10", the text "A 10" gives 0.
int rowWith(const QTreeView& grid, const QString& text)
{
    const QStringList rows = gridRows(grid);
    const auto found = std::ranges::find_if(rows, [&](const QString& row) { return row.contains(text); });
    if (found == rows.end())
        throw std::runtime_error("no row with " + text.toStdString());
    return static_cast<int>(found - rows.begin());
}

bool chooseInRowMenu(QTreeView& grid, int row, const QString& command)
{
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || shown)
            return;
        // Set before the key press, so that later ticks leave the menu alone. It tells that a menu
        // came up, not that the command was in it: a missing command fails the test, yet the
        // result is true.
        shown = true;
        for (QAction* action : menu->actions()) {
            if (action->text() == command) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "The menu does not offer " << command.toStdString();
        menu->close();
    });
    watch.start(0);
    // Column 1 must exist in the model. The event needs the point twice, in the viewport's
    // coordinates and in the screen's.
    const QPoint point = grid.visualRect(grid.model()->index(row, 1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid.viewport()->mapToGlobal(point));
    QApplication::sendEvent(grid.viewport(), &event);
    // A menu that does not block `sendEvent` gets its tick here, before `shown` is read.
    settle();
    return shown;
}

void waitForSearch(const std::function<bool()>& searching)
{
    // Events go on being handled while this polls. On a timeout the macro leaves the function,
    // without the `settle` below.
    QTRY_VERIFY_WITH_TIMEOUT(!searching(), 10000);
    settle();
}

void startCalculationOfTheFirstModel(CConclCardItem& calculation)
{
    calculation.NewRecord();
    calculation.record.act.MOD_MOD_ID = 1;
    calculation.record.concl.MONEY_ID = 1;
}
