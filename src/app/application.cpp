#include "app/application.h"

#include "admin/startup_checks.h"
#include "app/commands.h"
#include "db/session.h"
#include "platform/profile.h"
#include "shared/first_paint.h"
#include "shared/icons.h"
#include "shared/skin.h"
#include "shell/banner.h"
#include "shell/login_dialog.h"

#include <QApplication>
#include <QTimer>

namespace {

/// Until the main window has been drawn after the login.
constexpr std::chrono::milliseconds kStartupChecksDelay(500);
/// How long the closing program waits for the server to hear of it.
constexpr std::chrono::milliseconds kDisconnectPatience(300);

} // namespace

CVELMSApp::CVELMSApp()
{
    profile::useMainProgram();
    QApplication::setApplicationDisplayName(kProductName);
    applySkin();
    QApplication::setWindowIcon(namedIcon("program"));
}

CVELMSApp::~CVELMSApp()
{
    ExitInstance();
}

bool CVELMSApp::InitInstance()
{
    // The user waits for the login: the main frame is made and shown under it once it has been painted.
    CLoginDlg login;
    callAfterFirstPaint(login, [this, &login] { CreateFrame(&login); });
    if (login.exec() != QDialog::Accepted)
        return false;
    CreateFrame(nullptr);
    m_frame->InitAfterLogin();
    QTimer::singleShot(kStartupChecksDelay, m_frame.get(),
                       [frame = m_frame.get()] { RunStartupChecks(*frame); });
    return true;
}

void CVELMSApp::CreateFrame(QWidget* over)
{
    if (m_frame)
        return;
    m_frame = std::make_unique<CMainFrame>(commandTable());
    m_frame->ShowMaximizedUnder(over);
}

void CVELMSApp::ExitInstance()
{
    m_frame.reset(); // its windows may still hold transactions
    DbDisconnectAtExit(kDisconnectPatience);
}
