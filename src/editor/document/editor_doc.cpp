#include "editor/document/editor_doc.h"

#include "common/database_messages.h"
#include "common/messages.h"
#include "editor/document/background_work.h"
#include "editor/document/sliced_layout.h"
#include "editor/document/template_size.h"
#include "editor/document/template_store.h"
#include "platform/firebird/exceptions.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace editor {

namespace {

constexpr auto kNotStoredText = "Шаблон не сохранен в Базе данных.";

} // namespace

CEditorDoc::CEditorDoc(const CEditorCommandLineInfo& line, QObject* parent)
    : QObject(parent), m_line(line), m_rtf(std::make_unique<RtfDocument>())
{
}

CEditorDoc::~CEditorDoc() = default;

void CEditorDoc::OnNewDocument(const QMargins& margins)
{
    m_newMargins = margins;
    m_rtf->load({});
    m_rtf->page.left = margins.left();
    m_rtf->page.top = margins.top();
    m_rtf->page.right = margins.right();
    m_rtf->page.bottom = margins.bottom();
    m_rtf->page.named = ~0u; // the whole page as the editor shows it: unnamed, the office would take its own
    m_path.clear();
    emit replaced();
    emit titleChanged();
}

bool CEditorDoc::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowTaskMessage("Не удалось открыть файл " + QDir::toNativeSeparators(path) + '.', file.errorString(),
                        MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (path == m_line.m_strFileName && !m_storedBodyKnown) {
        // As the main program read it from the database: what a save expects to find there.
        m_storedBody = bytes;
        m_storedBodyKnown = true;
    }
    if (bytes.trimmed().isEmpty()) {
        // A template that has no body yet: a new page.
        OnNewDocument(m_newMargins);
        m_path = path;
        return true;
    }
    if (const std::optional<Message> tooLarge = tooLargeToOpen(bytes)) {
        ShowTaskMessage(*tooLarge);
        return false;
    }
    // Read on a thread of its own into a document that no view shows yet, so that the window keeps answering
    // and the text is not laid out again at each paragraph read; then laid out here, since the fonts of
    // another thread go with it, in slices between which the window answers and the bar counts the blocks.
    std::unique_ptr<RtfDocument> read;
    QStringList problems;
    QThread* const guiThread = thread();
    LongWork opening("Открытие файла...");
    // Reading takes about as long as the layout: each has half of the bar.
    opening.onThread([&](const std::function<void(double)>& share) {
        read = std::make_unique<RtfDocument>();
        problems = read->load(bytes, [&share](double read) { share(read / 2); });
        read->text().setPageSize(QSizeF(0, 0)); // no layout before it has its width
        read->text().moveToThread(guiThread);
    });
    layOut(*read, opening);
    // The views take the new document before the old one goes.
    const std::unique_ptr<RtfDocument> old = std::exchange(m_rtf, std::move(read));
    m_path = path;
    emit replaced();
    emit titleChanged();
    if (!problems.isEmpty())
        ShowTaskMessage("Файл прочитан не полностью.", problems.join('\n'));
    return true;
}

void CEditorDoc::layOut(RtfDocument& read, LongWork& work)
{
    QTextDocument& text = read.text();
    text.setDocumentMargin(0);
    SlicedLayout layout(text);
    text.setTextWidth(rtf::pixels(read.page.width - read.page.left - read.page.right));
    work.inSteps([&] { return 0.5 + layout.step() / 2; });
    // The margin is a change of the text's frame, which is neither the user's edit nor a step to undo.
    text.clearUndoRedoStacks();
    text.setModified(false);
}

QString CEditorDoc::title() const
{
    if (!m_line.m_strReportName.isEmpty())
        return m_line.m_strReportName;
    return m_path.isEmpty() ? QString("Отчет") : QFileInfo(m_path).fileName();
}

bool CEditorDoc::writeFile(const QString& path)
{
    const WaitCursor wait;
    const QByteArray bytes = m_rtf->save();
    const FileWrite written = writeFileWhole(path, bytes);
    if (written)
        return true;
    ShowTaskMessage("Ошибка при сохранении файла.", written.reason, MessageButtons::Ok, MessageIcon::Error);
    return false;
}

bool CEditorDoc::DoSave()
{
    // A file of no template is saved where it lies; a template in the database, from the editor's memory,
    // so that neither a full disk nor a folder that went away comes between the edits and the database.
    const bool saved = m_line.hasDatabaseTemplate() ? SaveTemplateToDatabase() : writeFile(m_line.m_strFileName);
    if (saved)
        text().setModified(false);
    return saved;
}

bool CEditorDoc::SaveToDisk(const QString& path)
{
    if (!writeFile(path))
        return false;
    m_path = path;
    text().setModified(false);
    emit titleChanged();
    return true;
}

bool CEditorDoc::SaveTemplateToDatabase()
{
    const QByteArray body = m_rtf->save();
    if (!isWholeRtf(body)) {
        ShowTaskMessage(kNotStoredText, "Текст шаблона собран не полностью, и Базе данных он не передан. "
                        "Сохраните шаблон на диск, чтобы не потерять изменения.",
                        MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    const fb::Login login{.server = m_line.m_strServer,
                          .database = m_line.m_strDatabase,
                          .user = m_line.m_strUser,
                          .password = m_line.m_strPassword,
                          .role = m_line.m_strRole};
    try {
        // On a thread of its own, so that a slow or stalled network leaves the window painting.
        auto written = TemplateWrite::Stored;
        runInBackground("Сохранение шаблона в Базе данных...",
                        [&] { written = writeTemplateBody(login, m_line.m_nReportId, m_storedBody, body); });
        switch (written) {
        case TemplateWrite::Stored:
            m_storedBody = body;
            return true;
        case TemplateWrite::Missing:
            ShowTaskMessage(kNotStoredText,
                            QString("В Базе данных нет шаблона с кодом %1: возможно, его удалили. "
                                    "Сохраните шаблон на диск, чтобы не потерять изменения.")
                                .arg(m_line.m_nReportId),
                            MessageButtons::Ok, MessageIcon::Error);
            return false;
        case TemplateWrite::Changed:
            offerToSaveElsewhere();
            return false;
        }
    } catch (const fb::SQLException& error) {
        // A lost server, a wrong password and the like in the words of the main program; anything else in
        // the server's own.
        if (const std::optional<Message> known = knownDatabaseError(error.engineCode()))
            ShowTaskMessage(*known);
        else
            ShowTaskMessage(error.message(), {}, MessageButtons::Ok, MessageIcon::Error);
    } catch (const fb::ValueException& error) {
        ShowTaskMessage(error.problem(), error.advice());
    } catch (const fb::Exception& error) {
        ShowTaskMessage(error.message(), {}, MessageButtons::Ok, MessageIcon::Error);
    } catch (const std::exception& error) {
        ShowTaskMessage(QString::fromLocal8Bit(error.what()), {}, MessageButtons::Ok, MessageIcon::Error);
    } catch (...) {
        ShowTaskMessage("Неопознанная ошибка Базы данных.", {}, MessageButtons::Ok, MessageIcon::Error);
    }
    return false;
}

void CEditorDoc::offerToSaveElsewhere()
{
    const MessageResult answer =
        ShowTaskMessage(Message{"Шаблон изменен другим пользователем.",
                                "После того как вы открыли шаблон, его сохранили в Базе данных с другого "
                                "рабочего места, или его сохраняют сейчас. Ваши изменения не записаны поверх "
                                "чужих.\nСохранить ваш текст в файл на диске?",
                                MessageButtons::YesNo, MessageIcon::Warning});
    if (answer == MessageResult::Yes && m_saveElsewhere)
        m_saveElsewhere();
}

} // namespace editor
