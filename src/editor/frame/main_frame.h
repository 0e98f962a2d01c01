#pragma once

#include "editor/frame/editor_commands.h"

#include <QMainWindow>

#include <map>

class QComboBox;
class QDockWidget;
class QLabel;
class QPrintPreviewWidget;
class QSlider;
class QStackedWidget;
class QToolBar;
class Ribbon;
class RibbonTab;

namespace editor {

class CEditorApp;
class CEditorDoc;
class CEditorView;
class CFindDlg;
class CPaneFields;
class CRulerBar;
class CWorkspaceView;
class FontColorGallery;
class MiniToolbar;
class StepBox;
class UndoGallery;
struct QuickAccess;

/// The editor's window: the ribbon with its File menu and quick access bar, the ruler, the page on its
/// workspace, the pane of data fields and the status bar.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(CEditorApp& app, CEditorDoc& document);
    ~CMainFrame() override;

    CWorkspaceView& workspace() { return *m_workspace; }
    CEditorView& view();
    CRulerBar& ruler() { return *m_ruler; }
    /// Null for a file that is no template.
    CPaneFields* fieldPane() { return m_fields; }
    QAction* action(EditorCommand command) const { return m_actions.at(command); }
    Ribbon& ribbon() { return *m_ribbon; }

    /// The recent files, newest first.
    QStringList recentFiles() const;

    // Commands that ask the user first, for the tests as much as for the buttons.
    bool saveToDatabase();
    void printPreview();
    void closePreview();
    bool inPreview() const;
    void insertTable(int rows, int columns);
    void setZoomFromSlider(int action);

    /// The quick access bar's commands in their order, and whether it stands below the ribbon.
    QList<EditorCommand> quickAccessCommands() const;
    bool quickAccessBelow() const;
    void setQuickAccess(const QList<EditorCommand>& commands, bool below);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void connectCommands();
    void createRibbon();
    void createStylesMenu();
    QWidget* createFileButton();
    void createStatusBar();
    void createFieldPane();
    void loadLayout();
    void saveLayout() const;

    /// Yes saves, No goes on, Cancel stays; true to go on.
    bool canLeaveDocument();
    void newDocument();
    void openDocument();
    void openFile(const QString& path);
    void saveToDisk();
    void print();
    void pageSetup();
    void insertPicture();
    void showFind(bool replace);
    void addRecentFile(const QString& path);
    void fillRecentMenu();

    void scheduleUpdate();
    void updateCommands();
    void updateZoom(int percent);
    void showMiniToolbar(QPoint point, bool withMenu);
    void showCustomize(int page);

    CEditorApp& m_app;
    CEditorDoc& m_document;
    std::map<EditorCommand, QAction*> m_actions;
    Ribbon* m_ribbon;
    RibbonTab* m_pictureTab = nullptr;
    QStackedWidget* m_central;
    CRulerBar* m_ruler;
    CWorkspaceView* m_workspace;
    QPrintPreviewWidget* m_preview = nullptr;
    QDockWidget* m_fieldDock = nullptr;
    CPaneFields* m_fields = nullptr;
    MiniToolbar* m_miniToolbar;
    std::pair<int, int> m_miniSelection{-1, -1}; ///< anchor and position that the mini toolbar was shown for
    CFindDlg* m_find = nullptr;
    QToolBar* m_quickAccess;
    QWidget* m_quickAccessBelow;
    QList<EditorCommand> m_quickCommands;
    bool m_rulerWasVisible = true;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_undoMenu = nullptr;
    QMenu* m_contextMenu;
    QList<QComboBox*> m_faceBoxes;
    QList<QComboBox*> m_sizeBoxes;
    std::map<EditorCommand, StepBox*> m_stepBoxes;
    FontColorGallery* m_fontColors = nullptr;
    UndoGallery* m_undoGallery;
    QLabel* m_language;
    QLabel* m_capsLock;
    QLabel* m_zoomText;
    QSlider* m_zoomSlider;
    bool m_updatePending = false;
    int m_themeColors = 0;
    int m_themeFonts = 0;
    int m_styleSet = 0;
    int m_columns = 0;
    QMetaObject::Connection m_modifiedWatch;
};

} // namespace editor
