#include "editor/document/editor_doc.h"

#include "common/database_messages.h"
#include "common/messages.h"
#include "editor/document/template_store.h"
#include "platform/firebird/exceptions.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace editor {

CEditorDoc::CEditorDoc(const CEditorCommandLineInfo& line, QObject* parent) : QObject(parent), m_line(line) {}

void CEditorDoc::OnNewDocument(const QMargins& margins)
{
    m_newMargins = margins;
    m_rtf.load({});
    m_rtf.page.left = margins.left();
    m_rtf.page.top = margins.top();
    m_rtf.page.right = margins.right();
    m_rtf.page.bottom = margins.bottom();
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
    if (bytes.trimmed().isEmpty()) {
        // A template that has no body yet: a new page.
        OnNewDocument(m_newMargins);
        m_path = path;
        return true;
    }
    const QStringList problems = m_rtf.load(bytes);
    m_path = path;
    emit replaced();
    emit titleChanged();
    if (!problems.isEmpty())
        ShowTaskMessage("Файл прочитан не полностью.", problems.join('\n'));
    return true;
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
    const QByteArray bytes = m_rtf.save();
    const FileWrite written = writeFileWhole(path, bytes);
    if (written)
        return true;
    ShowTaskMessage("Ошибка при сохранении файла.", written.reason, MessageButtons::Ok, MessageIcon::Error);
    return false;
}

bool CEditorDoc::DoSave()
{
    // Whatever file was opened or chosen last, the template's own file is the one the database copies.
    if (!writeFile(m_line.m_strFileName))
        return false;
    if (!m_line.hasDatabaseTemplate() || SaveTemplateToDatabase()) {
        text().setModified(false);
        return true;
    }
    return false;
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
    QFile file(m_line.m_strFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowTaskMessage("Ошибка: Файл " + QDir::toNativeSeparators(m_line.m_strFileName) + "\nне найден.");
        return false;
    }
    const QByteArray body = file.readAll();
    file.close();

    const fb::Login login{.server = m_line.m_strServer,
                          .database = m_line.m_strDatabase,
                          .user = m_line.m_strUser,
                          .password = m_line.m_strPassword,
                          .role = m_line.m_strRole};
    const WaitCursor wait;
    try {
        if (writeTemplateBody(login, m_line.m_nReportId, body) > 0)
            return true;
        ShowTaskMessage("Шаблон не сохранен в Базе данных.",
                        QString("В Базе данных нет шаблона с кодом %1: возможно, его удалили. "
                                "Сохраните шаблон на диск, чтобы не потерять изменения.")
                            .arg(m_line.m_nReportId),
                        MessageButtons::Ok, MessageIcon::Error);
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

} // namespace editor
