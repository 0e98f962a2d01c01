#pragma once

#include "shell/database_worker.h"
#include "shell/main_frame.h"
#include "support/database_test.h"
#include "support/windows.h"

/// A test inside the running program: its skin, and its main frame with the real commands, after the login.
class ProgramTest : public DatabaseTest {
protected:
    explicit ProgramTest(Contents contents = Contents::Demonstration);
    ~ProgramTest() override;

    CMainFrame& frame() { return *m_frame; }

    /// Selects the command's tab and clicks its button. For a modal dialog call it inside `inModalWindow`.
    void clickRibbon(Command command);
    /// Clicks the button and gives the command's modeless window, active.
    QWidget& openFromRibbon(Command command);
    /// Opens the window of every command of the ribbon in turn, modal or not, lets `use` look at it, and
    /// closes it. Templates wait for the editor program.
    void inEveryRibbonWindow(const std::function<void(QWidget&, Command)>& use);

private:
    DatabaseWorker m_worker; ///< the database work of windows runs as in the program
    std::unique_ptr<CMainFrame> m_frame;
};
