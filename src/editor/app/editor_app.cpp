/*
 * Carries the editor from its arguments to an open template and back down. InitInstance parses the
 * line, loads the margins, builds the document and then the frame that refers to it, and opens the
 * file last; ExitInstance writes the margins back. Settings are opened anew for each access, while
 * the printer is created at its first use and kept.
 */
#include "editor/app/editor_app.h"

#include "common/messages.h"
#include "editor/document/editor_doc.h"
#include "editor/frame/main_frame.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QtEndian>

namespace editor {

namespace {

CEditorApp* theApp = nullptr;

constexpr auto kPageMarginKey = "Options/PageMargin";

} // namespace

std::unique_ptr<QSettings> editorSettings()
{
    return std::make_unique<QSettings>("TAVO", "Editor");
}

CEditorApp::CEditorApp()
{
    theApp = this;
}

CEditorApp::~CEditorApp()
{
    m_frame.reset(); // its views refer to the document
    theApp = nullptr;
}

CEditorApp* CEditorApp::instance()
{
    return theApp;
}

bool CEditorApp::InitInstance(const QStringList& arguments, const QString& pipedPassword)
{
    m_line = CEditorCommandLineInfo::parse(arguments);
    // A password on the command line wins, even an empty one, because the flag is tested and not
    // the text.
    if (!m_line.m_passwordGiven)
        m_line.m_strPassword = pipedPassword;
    if (!m_line.isValid()) {
        ShowTaskMessage("Неверные параметры командной строки.", {}, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    LoadPageMargin();
    m_document = std::make_unique<CEditorDoc>(m_line);
    // Set before the file is opened: an empty file turns into a new page, which takes these
    // margins.
    m_document->setNewMargins(m_rectPageMargin);
    m_frame = std::make_unique<CMainFrame>(*this, *m_document);
    // The window first, so that a large file is read under it. The file is opened whatever argument came
    // last: an empty page saved over the template would lose it.
    m_frame->showMaximized();
    if (!m_document->OnOpenDocument(m_line.m_strFileName)) {
        m_frame.reset();
        return false;
    }
    NotifyPrinterChanged(!m_printer);
    return true;
}

void CEditorApp::ExitInstance()
{
    SavePageMargin();
}

void CEditorApp::LoadPageMargin()
{
    const QByteArray stored = editorSettings()->value(kPageMarginKey).toByteArray();
    // A missing key reads as an empty array and takes the defaults too. Exactly 16 bytes are
    // required, since `at` below checks no bounds.
    if (stored.size() != 4 * sizeof(qint32)) {
        m_rectPageMargin = kDefaultPageMargin;
        return;
    }
    const auto at = [&](int i) { return qFromLittleEndian<qint32>(stored.constData() + sizeof(qint32) * i); };
    m_rectPageMargin = QMargins(at(0), at(1), at(2), at(3));
}

void CEditorApp::SavePageMargin() const
{
    QByteArray bytes(4 * sizeof(qint32), Qt::Uninitialized);
    // The order must match LoadPageMargin. The bytes are little-endian on every machine: 1701 is
    // stored as A5 06 00 00.
    const int values[] = {m_rectPageMargin.left(), m_rectPageMargin.top(), m_rectPageMargin.right(),
                          m_rectPageMargin.bottom()};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint32>(values[i], bytes.data() + sizeof(qint32) * i);
    editorSettings()->setValue(kPageMarginKey, bytes);
}

QPrinter& CEditorApp::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CEditorApp::NotifyPrinterChanged(bool takeDefault)
{
    if (takeDefault) {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        // Without a default printer, printer() is still called, so that the object exists when the
        // signal goes out.
        if (!standard.isNull())
            printer().setPrinterName(standard.printerName());
        else
            printer();
    }
    emit printerChanged();
}

} // namespace editor
