/*
 * Builds the main window and decides which commands and dialogs the user may reach. Ribbon buttons
 * are made from ribbonTable and run the opener registered for their command; their enabled state
 * is worked out again after each one returns and after login. InitAfterLogin reads the access mode
 * and the version mismatch, so it belongs after a login has set them. Editor windows are tracked
 * by command in guarded pointers, which lets a repeated opening raise the existing window and lets
 * closeEvent close them one by one.
 */
#include "shell/main_frame.h"

#include "common/messages.h"
#include "db/login.h"
#include "platform/folders.h"
#include "shared/help_dialog.h"
#include "shared/icons.h"
#include "shared/ribbon.h"
#include "shell/about_dialog.h"
#include "shell/backdrop.h"
#include "shell/banner.h"
#include "shell/lock_key_panes.h"
#include "shell/ribbon_table.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>

namespace {

constexpr QSize kRestoredSize(1200, 680);
constexpr int kAccessPaneWidth = 220;
constexpr int kPaneIndent = 6;

// Set by the constructor and cleared by the destructor; it does not own the frame.
CMainFrame* theFrame = nullptr;

// Raising does not restore a minimised window, so that flag is removed first. Only that one is: a
// maximised window stays maximised.
void bringToTop(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

} // namespace

CMainFrame::CMainFrame(CommandTable openers)
    : m_openers(std::move(openers)), EditorProgramFound(QFile::exists(editorProgramPath())),
      m_ribbon(new Ribbon(this)), m_backdrop(new Backdrop), m_accessMode(new QLabel)
{
    theFrame = this;
    setObjectName("mainFrame");
    setWindowTitle(kProductName);
    // Where it goes when it is no longer maximised.
    const QRect desktop = screen()->availableGeometry();
    // Each dimension is limited on its own: with room for 1100 x 900 the window becomes 1100 x
    // 680, centred.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                    kRestoredSize.boundedTo(CHelpDlg::roomOnScreen(*this)), desktop));
    CreateRibbon();
    setCentralWidget(m_backdrop);

    auto* idle = new QLabel("Добро пожаловать.");
    idle->setIndent(kPaneIndent);
    m_accessMode->setObjectName("accessMode");
    m_accessMode->setMinimumWidth(kAccessPaneWidth);
    statusBar()->addWidget(idle, 1);
    statusBar()->addPermanentWidget(m_accessMode);
    statusBar()->addPermanentWidget(new LockKeyPanes);
}

CMainFrame::~CMainFrame()
{
    theFrame = nullptr;
}

CMainFrame* CMainFrame::instance()
{
    return theFrame;
}

QIcon CMainFrame::GetCommandIcon(Command command)
{
    return namedIcon(commandName(command));
}

bool CMainFrame::CheckAccess(DialogId dialog)
{
    const auto refuse = [](const QString& reason) {
        ShowTaskMessage(reason);
        return false;
    };
    // Tested first, so the cases below concern the other modes only. An Admin, for example, gets
    // Settings but is refused Backup.
    if (CurrentAccessMode == AccessMode::Sysdba)
        return true;
    switch (dialog) {
    case DialogId::ReportTemplates:
    case DialogId::Settings:
        return CurrentAccessMode == AccessMode::Admin ||
               refuse("Эта функция доступна только Администраторам.");
    case DialogId::Users:
    case DialogId::Updates:
    case DialogId::Backup:
    case DialogId::Import:
        return refuse("Эта функция доступна только суперпользователю SYSDBA.");
    default:
        // A dialog not named above is open to all modes, so a new restricted one needs its own
        // case.
        return true;
    }
}

QAction* CMainFrame::createAction(Command command, const QString& caption)
{
    auto* action = new QAction(GetCommandIcon(command), caption, this);
    action->setObjectName(commandName(command));
    return action;
}

void CMainFrame::CreateRibbon()
{
    setMenuWidget(m_ribbon); // first: a change of parent styles every button anew
    for (const RibbonTabSpec& tabSpec : ribbonTable()) {
        RibbonTab& tab = m_ribbon->addTab(tabSpec.caption);
        for (const RibbonGroupSpec& groupSpec : tabSpec.groups) {
            RibbonGroup& group = tab.addGroup(groupSpec.caption);
            for (const RibbonCommandSpec& spec : groupSpec.commands) {
                // The map keeps one action per command. If the table listed a command twice,
                // updateCommands would reach only the later button.
                QAction* action = m_actions[spec.command] = createAction(spec.command, spec.caption);
                setScreenTip(*action, spec.description);
                // The command is captured by value because the table lives only as long as this
                // loop.
                connect(action, &QAction::triggered, this, [this, command = spec.command] {
                    // at() throws for a command without an opener, but updateCommands disables
                    // such an action, and a disabled action does not trigger.
                    m_openers.at(command)(*this);
                    updateCommands(); // the dialog may have updated the database
                });
                group.addLargeButton(action);
            }
        }
    }
    updateCommands();

    QAction* about = createAction(Command::About, "О программе");
    connect(about, &QAction::triggered, this, [this] { CAboutDlg(this).exec(); });
    m_ribbon->addTabRowButton(about);

    QAction* help = createAction(Command::Help, "Справка");
    connect(help, &QAction::triggered, this, [this] { showHelpContents(this); });
    m_ribbon->addTabRowButton(help);
    // F1 asks about the window it is pressed in, here as in every dialog; the button gives the contents.
    new QShortcut(Qt::Key_F1, this, this, [this] { showHelp(DialogId::MainFrame, this); });
}

bool CMainFrame::isAvailable(Command command) const
{
    if (!m_openers.contains(command))
        return false;
    // Comes before the last test, since a mismatch overrules it: commands other than these two are
    // disabled even when they have an opener.
    if (DbVersionMismatch)
        return command == Command::Updates || command == Command::Backup;
    // The editor program is looked for once, in the constructor, so one installed later is noticed
    // only by a new frame.
    return command != Command::ReportTemplates || EditorProgramFound;
}

void CMainFrame::updateCommands()
{
    for (const auto& [command, action] : m_actions)
        action->setEnabled(isAvailable(command));
}

void CMainFrame::ShowMaximizedUnder(QWidget* dialog)
{
    showMaximized();
    // After the frame is shown, since showing it can cover a dialog that is already on the screen.
    if (dialog && dialog->isVisible())
        bringToTop(*dialog);
}

void CMainFrame::InitAfterLogin()
{
    m_backdrop->showEmblem();
    m_accessMode->setText("Режим доступа:  " + accessModeCaption(CurrentAccessMode));
    updateCommands();
    if (DbVersionMismatch)
        m_ribbon->showTabOf(*m_actions.at(Command::Updates));
}

QWidget* CMainFrame::editorWindow(Command command) const
{
    // A closed window stays hidden until the event loop deletes it.
    const auto entry = EditorWindows.find(command);
    // Entries are never erased, so three cases mean "none open": no entry, a pointer that became
    // null when its window was deleted, and a closed window awaiting deletion. A minimised window
    // is not hidden and still counts as open.
    return entry != EditorWindows.end() && entry->second && !entry->second->isHidden() ? entry->second
                                                                                       : nullptr;
}

bool CMainFrame::ActivateEditorWindow(Command command)
{
    QWidget* window = editorWindow(command);
    if (window)
        bringToTop(*window);
    return window != nullptr;
}

void CMainFrame::RegisterEditorWindow(Command command, std::unique_ptr<QWidget> window)
{
    if (ActivateEditorWindow(command))
        return;
    // setParent without flags would turn the window into a child drawn inside the frame;
    // Qt::Window keeps it a window of its own.
    if (window->parent() != this)
        window->setParent(this, window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    EditorWindows[command] = window.get();
    // Ownership passes to Qt here: the window is deleted on closing, or with the frame as its
    // parent. The unique_ptr must let go, or it would be deleted twice.
    window.release()->show();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Closing erases no entry from the map, so the loop stays valid. If one window refuses, those
    // closed before it stay closed and the frame stays open.
    for (const auto& [command, window] : EditorWindows) {
        // On top first, so that the user sees which window asks about its changes.
        if (ActivateEditorWindow(command) && !window->close())
            return event->ignore();
    }
    QMainWindow::closeEvent(event);
}
