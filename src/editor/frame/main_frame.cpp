/*
 * Builds the editor's window and ties its commands to the document and the view. The constructor
 * makes the actions first, then the workspace, the ribbon, the status bar and the field pane, and
 * connects the handlers after them, because later steps look up what earlier ones stored in
 * m_actions, m_workspace and m_stepBoxes. A triggered command goes to the view, the document or a
 * dialog; a changed selection comes back through scheduleUpdate, and updateCommands copies the
 * view's state into buttons and boxes. New, open, drop, recent file and close pass
 * canLeaveDocument before the text is given up. The print preview is a second page of the central
 * stack, and a non-null m_preview marks that state.
 */
#include "editor/frame/main_frame.h"

#include "common/messages.h"
#include "editor/app/editor_app.h"
#include "editor/app/measurements.h"
#include "editor/document/editor_doc.h"
#include "editor/fields/field_pane.h"
#include "editor/frame/controls.h"
#include "editor/frame/customize_dialog.h"
#include "editor/frame/find_dialog.h"
#include "editor/galleries/galleries.h"
#include "editor/ruler/ruler_bar.h"
#include "editor/view/editor_view.h"
#include "editor/view/printing.h"
#include "editor/view/workspace_view.h"
#include "editor/view/zoom.h"
#include "shared/file_dialog.h"
#include "shared/help.h"
#include "shared/help_dialog.h"
#include "shared/icons.h"
#include "shared/picture_open_dialog.h"
#include "shared/ribbon.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace editor {

namespace {

constexpr auto kRtfFilter = "Текст в формате RTF (*.rtf)";
// The number runs from 1 to kRecentCount, so the keys are File1 to File16.
constexpr auto kRecentSection = "Recent File List/File%1";
constexpr int kRecentCount = 16;
constexpr int kRecentShownLength = 30;
constexpr int kPaneWidth = 300;

// Keeps the end of a long path, where the file name stands. A path of 45 characters becomes three
// dots and its last 27, 30 in all; one of 30 or fewer stays whole.
QString shortened(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= kRecentShownLength)
        return native;
    return "..." + native.right(kRecentShownLength - 3);
}

} // namespace

CMainFrame::CMainFrame(CEditorApp& app, CEditorDoc& document)
    : m_app(app), m_document(document), m_ribbon(new Ribbon), m_central(new QStackedWidget),
      m_quickAccess(new QToolBar), m_quickAccessBelow(new QWidget), m_contextMenu(new QMenu(this)),
      m_undoGallery(new UndoGallery)
{
    setObjectName("editorFrame");
    // Closing hides the window and does not delete it, so whoever made the frame also ends its
    // life.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(namedIcon("document-edit"));
    setAcceptDrops(true); // a file dropped on the window is opened
    // boundedTo takes the smaller value of each side: with room for 1366 by 700 the window gets
    // 1200 by 700.
    resize(QSize(1200, 720).boundedTo(CHelpDlg::roomOnScreen(*this))); // restored, on a small screen too
    // Comes before the parts are built, because action() looks up m_actions with at(), which
    // throws for a command that has no entry yet.
    createActions();
    document.setSaveElsewhere([this] { saveToDisk(); });

    // The workspace must exist before createRibbon, which asks view() for the font colour.
    m_workspace = new CWorkspaceView(document);
    m_ruler = new CRulerBar(*m_workspace);
    auto* editing = new QWidget;
    auto* column = new QVBoxLayout(editing);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_ruler);
    column->addWidget(m_workspace, 1);
    // The editing page becomes index 0 of the stack; closePreview goes back to it by that number.
    m_central->addWidget(editing);
    setCentralWidget(m_central);

    // Fills m_stepBoxes and the first face and size boxes. connectCommands finds the step boxes
    // with at(), so it has to run later.
    createRibbon();
    createStatusBar();
    createFieldPane();
    connectCommands();

    QList<QAction*> mini;
    for (EditorCommand command :
         {EditorCommand::GrowFont, EditorCommand::ShrinkFont, EditorCommand::ChangeStyles,
          EditorCommand::Bold, EditorCommand::Italic, EditorCommand::AlignLeft, EditorCommand::AlignCenter,
          EditorCommand::AlignRight, EditorCommand::IncreaseIndent, EditorCommand::DecreaseIndent,
          EditorCommand::Bullets})
        mini << action(command);
    QComboBox* face = createFontFaceBox(64);
    QComboBox* size = createFontSizeBox(45);
    face->setObjectName("miniFontFace");
    size->setObjectName("miniFontSize");
    // The mini toolbar's boxes join the ribbon's in the same lists, so the loops below connect
    // both and updateCommands fills both. A box added after those loops would show values but
    // apply nothing.
    m_faceBoxes << face;
    m_sizeBoxes << size;
    m_miniToolbar = new MiniToolbar(face, size, mini, this);
    for (EditorCommand command :
         {EditorCommand::Cut, EditorCommand::Copy, EditorCommand::Paste, EditorCommand::FontDialog,
          EditorCommand::ParagraphDialog, EditorCommand::Bullets})
        m_contextMenu->addAction(action(command));
    m_contextMenu->setObjectName("contextMenu");

    for (QComboBox* box : m_faceBoxes) {
        // activated comes from the user's choice alone; text that updateCommands puts into the box
        // does not come back here as a command.
        connect(box, &QComboBox::activated, this, [this, box] { view().setFontFace(box->currentText()); });
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box] {
            view().setFontFace(box->lineEdit()->text());
            // The text has been applied, so it no longer counts as an edit in progress.
            box->lineEdit()->setModified(false);
        });
    }
    for (QComboBox* box : m_sizeBoxes) {
        connect(box, &QComboBox::activated, this, [this, box] { view().setFontSize(box->currentText()); });
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box] {
            view().setFontSize(box->lineEdit()->text());
            box->lineEdit()->setModified(false);
            // Reads the size back from the view, so that the box ends up with what the view holds
            // and not with what was typed.
            scheduleUpdate();
        });
    }

    connect(&view(), &CEditorView::selectionChanged, this, &CMainFrame::scheduleUpdate);
    // What the bar does to the selection keeps it; another selection puts it away.
    connect(&view(), &CEditorView::selectionChanged, this, [this] {
        const QTextCursor cursor = view().textCursor();
        // m_miniSelection starts as -1 and -1, which no cursor matches. Anchor and position are
        // both compared, so the same stretch selected in the other direction counts as another
        // selection.
        if (std::pair(cursor.anchor(), cursor.position()) != m_miniSelection)
            m_miniToolbar->hide();
    });
    // It would stand over text that is no longer there.
    connect(m_workspace, &CWorkspaceView::geometryChanged, m_miniToolbar, &QWidget::hide);
    connect(&view(), &CEditorView::miniToolbarRequested, this, &CMainFrame::showMiniToolbar);
    // Qt puts the modified mark where "[*]" stands; without that placeholder setWindowModified has
    // nowhere to show it.
    connect(&document, &CEditorDoc::titleChanged, this,
            [this] { setWindowTitle(m_document.title() + "[*] - Редактор отчетов"); });
    // Run again whenever the document reports replaced, since text() may then be another
    // QTextDocument. The stored connection is cut first, so that one watch at a time is in force.
    const auto watchModified = [this] {
        disconnect(m_modifiedWatch);
        m_modifiedWatch = connect(&m_document.text(), &QTextDocument::modificationChanged, this,
                                  &QWidget::setWindowModified);
        // modificationChanged reports changes only, so the state at this moment has to be copied
        // by hand.
        setWindowModified(m_document.isModified());
    };
    watchModified();
    connect(&document, &CEditorDoc::replaced, this, watchModified);
    connect(m_workspace, &CWorkspaceView::zoomChanged, this, &CMainFrame::updateZoom);
    connect(&m_app, &CEditorApp::printerChanged, m_ruler, qOverload<>(&QWidget::update));
    setWindowTitle(m_document.title() + "[*] - Редактор отчетов");
    // The saved layout is applied once the parts it concerns are built, and updateCommands then
    // brings the controls in line with the view.
    loadLayout();
    updateCommands();
    m_workspace->setFocus();
}

CMainFrame::~CMainFrame()
{
    // The function handed over in the constructor captures this window, so an empty one takes its
    // place before the window goes.
    m_document.setSaveElsewhere({});
    // The boxes commit their text when they lose the focus, which they do while the window goes.
    for (QComboBox* box : std::as_const(m_faceBoxes) + m_sizeBoxes) {
        // The lambdas were connected with this window as their context, so naming it as the
        // receiver drops them. They call view(), which must not happen while the children are
        // being destroyed.
        box->disconnect(this);
        box->lineEdit()->disconnect(this);
    }
    qApp->removeEventFilter(this);
}

// Usable once the constructor has made m_workspace; the pointer has no value before that.
CEditorView& CMainFrame::view()
{
    return m_workspace->editorView();
}

void CMainFrame::createActions()
{
    for (const EditorCommandSpec& spec : editorCommands()) {
        // An icon or a description that is left empty in the table is told by its zero first
        // character: the action then gets no icon or no screen tip.
        auto* item = new QAction(spec.icon[0] ? namedIcon(spec.icon) : QIcon(), spec.caption, this);
        item->setObjectName(spec.name);
        // updateCommands later sets the enabled state of Cut, Copy, ChangeCase and Undo from the
        // selection and the undo history, whatever the table says.
        item->setEnabled(spec.use != CommandUse::Disabled);
        if (spec.description[0])
            setScreenTip(*item, spec.description);
        m_actions[spec.command] = item;
    }
    using enum EditorCommand;
    action(Save)->setShortcut(QKeySequence::Save);
    action(Print)->setShortcut(QKeySequence::Print);
    action(Find)->setShortcut(QKeySequence::Find);
    action(FindNext)->setShortcut(QKeySequence::FindNext);
    action(Replace)->setShortcut(QKeySequence::Replace);
    action(Bold)->setShortcut(QKeySequence::Bold);
    action(Italic)->setShortcut(QKeySequence::Italic);
    action(Underline)->setShortcut(QKeySequence::Underline);
    action(SelectAll)->setShortcut(QKeySequence::SelectAll);
    action(New)->setShortcut(QKeySequence::New);
    action(Open)->setShortcut(QKeySequence::Open);
    action(About)->setShortcut(Qt::Key_F1);
    // A checkable action passes its new state along with triggered. The handlers of Ruler,
    // StatusBar and MinimizeRibbon take that value, and updateCommands sets the check marks of
    // most of the others.
    for (EditorCommand checkable : {Bold, Italic, Underline, AlignLeft, AlignCenter, AlignRight, Justify,
                                    Bullets, Ruler, StatusBar, MinimizeRibbon, NoHighlight})
        action(checkable)->setCheckable(true);
    for (const auto& [command, item] : m_actions) {
        if (!item->shortcut().isEmpty())
            addAction(item); // the shortcut works whichever tab is shown
    }
}

void CMainFrame::connectCommands()
{
    using enum EditorCommand;
    // A handler may take the checked state or no argument at all; Qt drops the argument that a
    // handler does not accept.
    const auto on = [this](EditorCommand command, auto handler) {
        connect(action(command), &QAction::triggered, this, handler);
    };
    on(New, [this] { newDocument(); });
    on(Open, [this] { openDocument(); });
    on(Save, [this] { saveToDatabase(); });
    on(SaveAs, [this] { saveToDisk(); });
    on(Print, [this] { print(); });
    on(PrintPreview, [this] { printPreview(); });
    // Accepting this dialog prints nothing. It leaves the choices in the application's shared
    // printer, and the notification lets the ruler and other listeners follow.
    on(PrintSetup, [this] {
        QPrintDialog dialog(&m_app.printer(), this);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        dialog.setWindowTitle("Параметры печати");
        if (dialog.exec() == QDialog::Accepted)
            m_app.NotifyPrinterChanged(false);
    });
    on(Exit, [this] { close(); });
    on(About, [this] { showHelpPage("editor.html", this); });

    on(Paste, [this] { view().paste(); });
    on(PasteSpecial, [this] { view().pasteSpecial(); });
    on(Cut, [this] { view().cut(); });
    on(Copy, [this] { view().copy(); });
    on(SelectAll, [this] { view().selectAll(); });
    on(Undo, [this] { view().undo(); });
    on(Bold, [this] { view().toggleBold(); });
    on(Italic, [this] { view().toggleItalic(); });
    on(Underline, [this] { view().toggleUnderline(); });
    on(AlignLeft, [this] { view().setAlignment(Qt::AlignLeft); });
    on(AlignCenter, [this] { view().setAlignment(Qt::AlignHCenter); });
    on(AlignRight, [this] { view().setAlignment(Qt::AlignRight); });
    on(Justify, [this] { view().setAlignment(Qt::AlignJustify); });
    on(Bullets, [this] { view().toggleBullets(); });
    on(FontColor, [this] { view().applyFontColor(); });
    on(AutoColor, [this] { view().setAutoColor(); });
    on(Highlight, [this] { view().applyHighlight(); });
    on(NoHighlight, [this] { view().removeHighlight(); });
    on(Find, [this] { showFind(false); });
    on(Replace, [this] { showFind(true); });
    on(FindNext, [this] {
        // The dialog is made by the first search, so before that there is no text to look for and
        // the command opens the dialog instead.
        if (!m_find)
            return showFind(false);
        m_find->findNext();
    });
    on(Picture, [this] { insertPicture(); });
    on(Margins, [this] { pageSetup(); });
    on(ClipboardLauncher,
       [] { ShowTaskMessage("Clipboard dialog", {}, MessageButtons::Ok, MessageIcon::None); });
    on(ParagraphLauncher,
       [] { ShowTaskMessage("Paragraph dialog", {}, MessageButtons::Ok, MessageIcon::None); });
    on(FontLauncher, [this] {
        QFontDialog dialog(this);
        QTextCharFormat format = view().selectionCharFormat();
        dialog.setCurrentFont(format.font());
        if (dialog.exec() != QDialog::Accepted)
            return;
        QTextCharFormat chosen;
        // Takes over just the properties that the chosen font specifies, so that merging leaves
        // the rest of the selection's format, such as its colour, as it was.
        chosen.setFont(dialog.selectedFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
        view().mergeFormat(chosen);
    });
    on(Ruler, [this](bool shown) { m_ruler->setVisible(shown); });
    on(StatusBar, [this](bool shown) { statusBar()->setVisible(shown); });
    on(MinimizeRibbon, [this](bool minimized) { m_ribbon->setMinimized(minimized); });
    on(Customize, [this] { showCustomize(0); });

    for (EditorCommand step : {LeftIndent, RightIndent, SpacingBefore, SpacingAfter}) {
        // One handler serves the four boxes and tells them apart by the captured step; the default
        // branch is SpacingAfter. The values arrive in twips.
        connect(m_stepBoxes.at(step), &StepBox::applied, this, [this, step](int twips) {
            switch (step) {
            case LeftIndent:
                view().setLeftIndent(twips);
                break;
            case RightIndent:
                view().setRightIndent(twips);
                break;
            case SpacingBefore:
                view().setSpacingBefore(twips);
                break;
            default:
                view().setSpacingAfter(twips);
                break;
            }
            // Shows at once, in the display format, the value that the view has taken.
            updateCommands();
        });
    }
    connect(m_undoGallery, &UndoGallery::chosen, this, [this](int steps) { view().undo(steps); });
}

// The document

bool CMainFrame::canLeaveDocument()
{
    // Unchanged text needs no question. With Yes the answer is the result of the save, so a save
    // that fails also keeps the document open.
    if (!m_document.isModified())
        return true;
    switch (askToSaveChanges()) {
    case MessageResult::Yes:
        return saveToDatabase();
    case MessageResult::No:
        return true;
    default:
        return false;
    }
}

bool CMainFrame::saveToDatabase()
{
    return m_document.DoSave();
}

void CMainFrame::newDocument()
{
    if (canLeaveDocument())
        m_document.OnNewDocument(m_app.m_rectPageMargin);
}

void CMainFrame::openDocument()
{
    if (!canLeaveDocument())
        return;
    CFileDialogEx dialog(CFileDialogEx::Kind::Open, kRtfFilter, QFileInfo(m_document.pathName()).path(),
                         this);
    if (const std::optional<QString> path = dialog.DoModal())
        openFile(*path);
}

// Does not ask about unsaved changes: each caller has to pass canLeaveDocument first. The path
// joins the recent files only after the document has opened it.
void CMainFrame::openFile(const QString& path)
{
    if (m_document.OnOpenDocument(path))
        addRecentFile(path);
}

void CMainFrame::saveToDisk()
{
    CFileDialogEx dialog(CFileDialogEx::Kind::Save, kRtfFilter, m_document.pathName(), this, "rtf");
    // A cancelled dialog gives no path, and the && then skips the save; a failed save leaves the
    // recent files as they were.
    if (const std::optional<QString> path = dialog.DoModal(); path && m_document.SaveToDisk(*path))
        addRecentFile(*path);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open. The layout is saved only after the user has agreed
    // to leave.
    if (!canLeaveDocument())
        return event->ignore();
    saveLayout();
    m_miniToolbar->hide();
    if (m_find)
        m_find->close();
    event->accept();
}

namespace {

/// The first local file that is dragged; empty when there is none.
QString draggedFile(const QMimeData* data)
{
    // Missing data counts as an empty list, and addresses that are not local are passed over until
    // a local file is found.
    for (const QUrl& url : data ? data->urls() : QList<QUrl>()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!draggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QString file = draggedFile(event->mimeData());
    if (file.isEmpty())
        return;
    // The drop is answered before the question about unsaved changes, so the source of the drag
    // gets the same reply whatever the user decides.
    event->acceptProposedAction();
    if (canLeaveDocument())
        openFile(file);
}

QStringList CMainFrame::recentFiles() const
{
    const auto settings = editorSettings();
    QStringList files;
    for (int i = 1; i <= kRecentCount; ++i) {
        // A missing key reads as an empty string and is skipped, so gaps in the settings close up
        // in the list.
        const QString file = settings->value(QString(kRecentSection).arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void CMainFrame::addRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    // An earlier entry is taken out before the path goes to the front: adding b to a, b, c gives
    // b, a, c. The comparison is by exact text.
    files.removeAll(path);
    files.prepend(path);
    const auto settings = editorSettings();
    // Writes all sixteen keys. Beyond the end of the list value() gives an empty string, and a
    // seventeenth file is not written and so drops out.
    for (int i = 1; i <= kRecentCount; ++i)
        settings->setValue(QString(kRecentSection).arg(i), files.value(i - 1));
}

void CMainFrame::fillRecentMenu()
{
    // Runs each time the menu is about to show; clear() also deletes the entries of the last time,
    // because the menu owns them.
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The path is put in last, so a percent sign in it is not taken for a placeholder.
        QAction* entry = m_recentMenu->addAction(QString("&%1 %2").arg(i + 1).arg(shortened(files[i])));
        entry->setToolTip(QDir::toNativeSeparators(files[i]));
        // The path is captured by value: the list is local and is gone when the entry is chosen.
        connect(entry, &QAction::triggered, this, [this, file = files[i]] {
            if (canLeaveDocument())
                openFile(file);
        });
    }
    if (files.isEmpty())
        m_recentMenu->addAction("(нет)")->setEnabled(false);
}

// Printing and the page

void CMainFrame::print()
{
    QPrinter& printer = m_app.printer();
    // The document's page goes to the printer before the dialog opens, so that the dialog starts
    // from it and not from an earlier job.
    preparePrinter(printer, m_document.rtf().page);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Печать");
    if (dialog.exec() == QDialog::Accepted)
        printDocument(m_document.rtf(), printer, false);
}

void CMainFrame::printPreview()
{
    // A second preview would overwrite m_preview and leave the first page behind in the stack.
    if (inPreview())
        return;
    QPrinter& printer = m_app.printer();
    preparePrinter(printer, m_document.rtf().page);
    auto* page = new QWidget;
    page->setObjectName("printPreview");
    auto* bar = new QToolBar;
    bar->setIconSize({24, 24});
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_preview = new QPrintPreviewWidget(&printer);
    m_preview->setObjectName("previewPages");
    bar->addAction(namedIcon("document-print"), "Печать", this,
                   [this] {
                       // The preview is closed first, so that the print dialog stands over the
                       // editing page again.
                       closePreview();
                       print();
                   })
        ->setObjectName("previewPrint");
    bar->addAction(namedIcon("zoom-in"), "Крупнее", m_preview, [this] { m_preview->zoomIn(); });
    bar->addAction(namedIcon("zoom-out"), "Мельче", m_preview, [this] { m_preview->zoomOut(); });
    bar->addAction(namedIcon("document-close"), "Закрыть просмотр", this, &CMainFrame::closePreview)
        ->setObjectName("previewClose");
    for (QAction* command : bar->actions())
        bar->widgetForAction(command)->setObjectName(command->objectName());
    // Renders the document anew whenever the widget asks for its pages; the last argument sets
    // this apart from the real printing in print().
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { printDocument(m_document.rtf(), *target, true); });
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins({});
    column->addWidget(bar);
    column->addWidget(m_preview, 1);
    m_central->addWidget(page);
    m_central->setCurrentWidget(page);
    m_miniToolbar->hide();
    // The menu widget holds the ribbon and the row below it, so both go away together.
    menuWidget()->hide();
    // isHidden tells whether the ruler itself was hidden. isVisible would be false here in any
    // case, because the stack has just switched away from the page that holds the ruler.
    m_rulerWasVisible = !m_ruler->isHidden();
    m_ruler->hide();
    if (m_fieldDock)
        m_fieldDock->hide();
    // Asks for the pages through paintRequested, so it must follow the connection above.
    m_preview->updatePreview();
}

void CMainFrame::closePreview()
{
    if (!inPreview())
        return;
    QWidget* page = m_central->currentWidget();
    m_central->setCurrentIndex(0);
    m_central->removeWidget(page);
    // removeWidget does not delete the page, and the call may come from a button on that very
    // page, so the deletion waits for the event loop.
    page->deleteLater();
    // The widget goes with its page. Clearing the pointer at once makes inPreview false before the
    // deletion happens.
    m_preview = nullptr;
    menuWidget()->show();
    m_ruler->setVisible(m_rulerWasVisible);
    if (m_fieldDock)
        m_fieldDock->show();
    view().takeFocus();
}

bool CMainFrame::inPreview() const
{
    return m_preview != nullptr;
}

void CMainFrame::pageSetup()
{
    // A reference into the document: writing to it below changes the document's page directly.
    PageSetup& page = m_document.rtf().page;
    QPrinter& printer = m_app.printer();
    preparePrinter(printer, page);
    // An inch of 1440 twips is 2540 hundredths of a millimetre and reaches the printer as 25.4.
    const auto millimetres = [](int twips) { return hundredthsOfMillimetre(twips) / 100.0; };
    printer.setPageMargins(QMarginsF(millimetres(page.left), millimetres(page.top), millimetres(page.right),
                                     millimetres(page.bottom)),
                           QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, this);
    dialog.setWindowTitle("Параметры страницы");
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A copy of the old values, needed for the comparisons after page has been overwritten.
    const PageSetup offered = page;
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
    // Hands over the old twips together with the dialog's value in hundredths of a millimetre,
    // 25.4 becoming 2540, so the result can take both into account.
    const auto margin = [](int twips, double millimetres) {
        return marginFromDialog(twips, qRound(millimetres * 100));
    };
    page.left = margin(offered.left, chosen.left());
    page.top = margin(offered.top, chosen.top());
    page.right = margin(offered.right, chosen.right());
    page.bottom = margin(offered.bottom, chosen.bottom());
    // A paper left as it was keeps its twips, which the dialog's points may round.
    constexpr int kTwipsPerPoint = 20;
    // The full rectangle is the whole sheet, with its orientation applied and the margins not
    // taken off.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    const int width = qRound(paper.width() * kTwipsPerPoint);
    const int height = qRound(paper.height() * kTwipsPerPoint);
    // One point of difference is tolerated. A4 comes back as 595 by 842 points, or 11900 by 16840
    // twips, so a page of 11906 by 16838 is kept; Letter, with 12240 by 15840, replaces both
    // sides.
    if (std::abs(width - offered.width) > kTwipsPerPoint ||
        std::abs(height - offered.height) > kTwipsPerPoint) {
        page.width = width;
        page.height = height;
    }
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // A page counts as landscape by its flag or by being wider than tall. The flag is written only
    // when the dialog's orientation differs from that, so a wide page without the flag stays so
    // when it is merely confirmed.
    if (landscape != (offered.landscape || offered.width > offered.height))
        page.landscape = landscape;
    // newDocument hands these margins to the next new document.
    m_app.m_rectPageMargin = QMargins(page.left, page.top, page.right, page.bottom);
    // Accepting the dialog without a change does not mark the document as modified.
    if (page != offered)
        m_document.text().setModified(true);
    view().updatePage();
    m_app.NotifyPrinterChanged(false);
}

// Insertion

void CMainFrame::insertPicture()
{
    CPictureOpenDlg dialog(this);
    const std::optional<QString> path = dialog.DoModal();
    if (!path)
        return;
    QImageReader reader(*path);
    // Turns the picture the way its metadata asks, as with photographs taken upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        ShowTaskMessage("Не удалось загрузить изображение.", reader.errorString(), MessageButtons::Ok,
                        MessageIcon::Error);
        return;
    }
    // Declared after the error message, so the wait cursor covers just the insertion and ends with
    // the function.
    const WaitCursor wait;
    view().insertPicture(image);
}

void CMainFrame::insertTable(int rows, int columns)
{
    view().insertTable(rows, columns);
    // The size is picked in a menu of the ribbon, so the keyboard has to be given back to the
    // page.
    view().takeFocus();
}

void CMainFrame::showFind(bool replace)
{
    // Made once and kept, so the dialog holds its fields between searches; the frame is its parent
    // and deletes it.
    if (!m_find)
        m_find = new CFindDlg(view(), this);
    m_find->showFor(replace);
}

// The state of the commands

void CMainFrame::scheduleUpdate()
{
    // Several changes within one pass of the event loop lead to a single update, since the timer
    // runs when control is back in the loop.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a change which the update itself causes can schedule
        // another.
        m_updatePending = false;
        updateCommands();
    });
}

void CMainFrame::updateCommands()
{
    using enum EditorCommand;
    CEditorView& editor = view();
    const QTextCharFormat format = editor.selectionCharFormat();
    const QTextBlockFormat paragraph = editor.paragraphFormat();
    const bool selection = editor.textCursor().hasSelection();
    // setChecked does not send triggered, so showing the state here does not run the commands.
    // Weights above Bold also count as bold.
    action(Bold)->setChecked(format.fontWeight() >= QFont::Bold);
    action(Italic)->setChecked(format.fontItalic());
    action(Underline)->setChecked(format.fontUnderline());
    // The vertical bits are masked off, as they would make the comparisons below fail.
    const Qt::Alignment alignment = paragraph.alignment() & Qt::AlignHorizontal_Mask;
    action(AlignLeft)->setChecked(alignment == Qt::AlignLeft || alignment == Qt::AlignLeading);
    action(AlignCenter)->setChecked(alignment == Qt::AlignHCenter);
    action(AlignRight)->setChecked(alignment == Qt::AlignRight || alignment == Qt::AlignTrailing);
    action(Justify)->setChecked(alignment == Qt::AlignJustify);
    action(Bullets)->setChecked(editor.textCursor().currentList() != nullptr);
    action(Cut)->setEnabled(selection);
    action(Copy)->setEnabled(selection);
    action(ChangeCase)->setEnabled(selection);
    action(NoHighlight)->setChecked(!editor.highlight().isValid());
    action(Undo)->setEnabled(editor.canUndo());
    const QString next = editor.nextUndoName();
    // The list holds the next step or nothing at all.
    m_undoGallery->setEntries(next.isEmpty() ? QStringList() : QStringList{next});

    for (QComboBox* box : std::as_const(m_faceBoxes))
        showInBox(*box, editor.fontFaceShown());
    for (QComboBox* box : std::as_const(m_sizeBoxes))
        showInBox(*box, editor.fontSizeShown());
    m_stepBoxes.at(LeftIndent)->show(FormatMeasurement(editor.leftIndent(), 2));
    m_stepBoxes.at(RightIndent)->show(FormatMeasurement(editor.rightIndent(), 2));
    const QString points = QString(" ") + kUnits[kPoints].abbreviation;
    // Spacing is kept in twips, 20 to the point: 120 is shown as 6.
    m_stepBoxes.at(SpacingBefore)->show(QString::number(editor.spacingBefore() / 20) + points);
    m_stepBoxes.at(SpacingAfter)->show(QString::number(editor.spacingAfter() / 20) + points);
    m_language->setText(editor.languageName());
    if (m_pictureTab)
        m_ribbon->setTabVisible(*m_pictureTab, editor.selectionIsPicture());
    m_ruler->updateFromView();
}

void CMainFrame::showMiniToolbar(QPoint point, bool withMenu)
{
    const QTextCursor cursor = view().textCursor();
    // Recorded before the bar is shown; the selectionChanged handler keeps the bar open while the
    // cursor still matches this pair.
    m_miniSelection = {cursor.anchor(), cursor.position()};
    if (!withMenu)
        return m_miniToolbar->popUp(point);
    // Done at once and not scheduled, so that the menu opens with the right entries enabled.
    updateCommands();
    const QScreen* screen = QGuiApplication::screenAt(point);
    // A point that lies on no screen has no geometry to fit into, so a rectangle of the menu's own
    // size at that point stands in.
    const QRect room = screen ? screen->availableGeometry() : QRect(point, m_contextMenu->sizeHint());
    const QPoint menuAt = contextMenuPlace(point, m_contextMenu->sizeHint(), room);
    // The bar comes first, because exec does not return until the menu is closed.
    m_miniToolbar->popUp(menuAt);
    m_contextMenu->exec(menuAt);
}

} // namespace editor

namespace editor {

void CMainFrame::createFieldPane()
{
    // Without a template m_fieldDock and m_fields stay null, and that is why the preview checks
    // the dock before it uses it.
    if (!m_app.commandLine().hasDatabaseTemplate())
        return;
    m_fieldDock = new QDockWidget("Поля с данными", this);
    m_fieldDock->setObjectName("fieldDock");
    // The closable feature is left out, so the pane has no close button; it can be moved and
    // floated.
    m_fieldDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_fields = new CPaneFields(m_app.commandLine().m_nReportType);
    m_fieldDock->setWidget(m_fields);
    addDockWidget(Qt::RightDockWidgetArea, m_fieldDock);
    resizeDocks({m_fieldDock}, {kPaneWidth}, Qt::Horizontal);
    connect(m_fields, &CPaneFields::insertField, this,
            [this](int number) { view().InsertFieldMarker(number); });
}

} // namespace editor
