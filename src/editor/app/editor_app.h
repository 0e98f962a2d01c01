#pragma once

#include "editor/app/command_line.h"

#include <QMargins>
#include <QObject>
#include <QSettings>
#include <QStringList>

#include <memory>

class QPrinter;

namespace editor {

class CEditorDoc;
class CMainFrame;

/// The editor's own settings: margins, recent files, the place of the quick access bar.
std::unique_ptr<QSettings> editorSettings();

/// The margins of a new page, in twips, when none were stored: 3, 2, 1,5 and 2 cm.
inline constexpr QMargins kDefaultPageMargin(1701, 1134, 850, 1134);

/// The template editor from its start to its end: the command line, the page margins, the printer and the
/// one main window.
class CEditorApp : public QObject {
    Q_OBJECT

public:
    CEditorApp();
    ~CEditorApp() override;

    /// Null outside the editor.
    static CEditorApp* instance();

    /// Reads the command line and opens the template in the main frame. The password comes with it, or
    /// else as `pipedPassword`. False, after telling the user, when there is nothing to edit.
    bool InitInstance(const QStringList& arguments, const QString& pipedPassword = {});
    /// Stores the margins.
    void ExitInstance();

    const CEditorCommandLineInfo& commandLine() const { return m_line; }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    CEditorDoc* document() const { return m_document.get(); }

    /// Left, top, right, bottom, in twips; every new page takes them.
    QMargins m_rectPageMargin = kDefaultPageMargin;
    void LoadPageMargin();
    void SavePageMargin() const;

    QPrinter& printer();
    /// Tells the views that the printer changed; with `takeDefault`, the system's default is taken first.
    void NotifyPrinterChanged(bool takeDefault);

signals:
    void printerChanged();

private:
    CEditorCommandLineInfo m_line;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CEditorDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace editor
