#include "reports/editor_start.h"

#include "db/blobs.h"
#include "db/database_work.h"
#include "db/session.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr auto kFileName = "report_tmp.rtf";

/// None after a reported error; empty for a template that has no body yet.
std::optional<QByteArray> loadBody(qint64 id)
{
    CTransactionGuard guard(fb::Access::Read);
    const std::optional<QByteArray> body = LoadQueryBlob("select BODY from REPORTS where ID=?", id);
    if (!guard.commit())
        return std::nullopt;
    return body.value_or(QByteArray());
}

/// A folder of its own for each start, so that two editors never share a file. It goes away with the private
/// folder, when the program ends. Empty when none can be made.
QString launchFolder()
{
    const QString privateFolder = privateTempFolder();
    if (privateFolder.isEmpty())
        return {};
    QTemporaryDir folder(privateFolder + "/editor-XXXXXX");
    folder.setAutoRemove(false);
    return folder.isValid() ? folder.path() : QString();
}

/// Empty when it could not be written.
QString writeTemplateFile(const QByteArray& body)
{
    const QString folder = launchFolder();
    if (folder.isEmpty())
        return {};
    const QString path = folder + '/' + kFileName;
    if (const FileWrite written = writeFileWhole(path, body))
        return path;
    QDir(folder).removeRecursively();
    return {};
}

QStringList editorArguments(const QString& file, const __REPORTS& report, const fb::Login& login)
{
    return {"/f", file,
            "/n", report.NAME,
            "/i", QString::number(report.ID),
            "/t", QString::number(report.TYPE),
            "/l", login.user,
            "/r", login.role,
            "/s", login.server,
            "/d", login.database};
}

} // namespace

bool startTemplateEditor(const QString& program, const __REPORTS& report)
{
    const qint64 id = report.ID;
    const std::optional<QByteArray> body = databaseWork([id] { return loadBody(id); });
    if (!body)
        return false;
    const QString file = writeTemplateFile(*body);
    if (file.isEmpty()) {
        ShowTaskMessage("Ошибка: не удалось создать временный файл!");
        return false;
    }
    const fb::Login login = currentLogin();
    if (startDetachedProcess(program, editorArguments(file, report, login), login.password.toUtf8() + '\n'))
        return true;
    QFileInfo(file).dir().removeRecursively();
    ShowTaskMessage("При запуске Редактора отчетов произошла ошибка.");
    return false;
}
