#pragma once

#include "shared/help.h"
#include "shell/commands.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class Backdrop;
class CMainFrame;
class QLabel;
class Ribbon;

/// What each ribbon command opens. A command without an entry is disabled.
using CommandTable = std::map<Command, std::function<void(CMainFrame&)>>;

/// The main window: the ribbon, the status bar and the modeless editors that were opened from them.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CommandTable openers);
    ~CMainFrame() override;

    /// Null when there is none.
    static CMainFrame* instance();

    static QIcon GetCommandIcon(Command command);
    /// Whether the user's access mode allows the dialog; when not, the user is told.
    static bool CheckAccess(DialogId dialog);

    /// Shows the frame maximised, and `dialog`, when there is one, over it.
    void ShowMaximizedUnder(QWidget* dialog);
    void InitAfterLogin();

    /// Brings the command's window to the top; false when it has none open.
    bool ActivateEditorWindow(Command command);
    /// Shows the window, and deletes it once it has closed. Closing the main frame closes each such window in
    /// turn and stops at one that refuses. While the command has a window, a second one is dropped.
    void RegisterEditorWindow(Command command, std::unique_ptr<QWidget> window);
    /// Null when the command has none open.
    QWidget* editorWindow(Command command) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateRibbon();
    QAction* createAction(Command command, const QString& caption);
    bool isAvailable(Command command) const;
    void updateCommands();

    const CommandTable m_openers;
    const bool EditorProgramFound;
    Ribbon* m_ribbon;
    Backdrop* m_backdrop;
    QLabel* m_accessMode;
    std::map<Command, QAction*> m_actions; ///< of the ribbon's groups
    std::map<Command, QPointer<QWidget>> EditorWindows;
};
