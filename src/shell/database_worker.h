#pragma once

#include "db/database_work.h"

class QWidget;

/// While it lives, `runDatabaseWork` on the GUI thread hands the work to `WorkerRunner`'s thread and waits
/// for it in an event loop of its own: every window goes on painting, their clicks and keys are held, and the
/// work's messages can be answered. After about a second a panel over the active window says that the program
/// waits for the server, with the work's progress and «Прервать», which cuts the waiting call's connection.
class DatabaseWorker final : public DatabaseWorkRunner {
public:
    DatabaseWorker();
    ~DatabaseWorker() override;
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    void run(const std::function<void()>& work) override;

private:
    DatabaseWorkRunner* m_previous;
    bool m_busy = false; ///< from the start of a work on the worker until it has ended there
};

/// Runs `work` as `runDatabaseWork` does, with `widget` held from painting until it has ended: what the
/// widget paints points into what the work reads or writes.
void runDatabaseWorkUnpainted(QWidget& widget, const std::function<void()>& work);
