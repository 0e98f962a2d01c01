#pragma once

#include <memory>

class CMainFrame;
class QWidget;

/// The main program from its start to its end.
class CVELMSApp {
public:
    CVELMSApp();
    ~CVELMSApp();

    /// Shows the main frame, and the login in front of it. False when the user gives up.
    bool InitInstance();

private:
    /// Once: the main frame, shown under `over` when that is not null.
    void CreateFrame(QWidget* over);
    void ExitInstance();

    std::unique_ptr<CMainFrame> m_frame;
};
