#include "db/service_tasks.h"

#include "common/messages.h"
#include "common/progress.h"
#include "db/database_work.h"
#include "db/errors.h"
#include "db/queries.h"
#include "platform/firebird/service.h"

#include <QDir>
#include <QFile>

namespace {

// The percentages that the stages begin at.
constexpr int kStarted = 1;
constexpr int kShutDown = 15;
constexpr int kMended = 40;
constexpr int kSwept = 70;
constexpr int kConnected = 30;

bool isFolderMade(const QString& folder)
{
    if (!folder.isEmpty() && QDir().mkpath(folder))
        return true;
    ShowTaskMessage("Не удалось создать папку.", "Возможно, у Вас не хватает прав или путь указан неверно.");
    return false;
}

bool isShortEnough(const QString& path)
{
    if (path.size() < kMaxPathLength)
        return true;
    ShowTaskMessage("Файл не может быть создан.", "Путь к файлу слишком длинный.");
    return false;
}

/// Creates the file and deletes it again, so that the server, which may run as another user, makes its own.
bool canBeCreated(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.remove();
        return true;
    }
    ShowTaskMessage("Файл с таким именем не может быть создан.",
                    "Возможно, у Вас не хватает прав или использованы недопустимые символы в имени файла.");
    return false;
}

/// Starts the worker's part of common/progress.h.
void beginTask()
{
    ResetProgress();
    SetProgressAborted(true);
    SetProgressPercent(kStarted);
}

/// With a connection of its own, since the first one may be what failed.
void bringOnline(const fb::Login& login)
{
    try {
        fb::Service(login).restart(login.database);
    } catch (...) {
        reportServiceException();
    }
}

/// The service brings a restored database online as its last step. False too for one that cannot be read.
bool isOnline(const fb::Login& login)
{
    try {
        fb::Database database(login);
        database.connect();
        fb::Transaction transaction(database, fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        return statement.run("select MON$SHUTDOWN_MODE from MON$DATABASE").fetch() &&
               statement.integer(1) == 0;
    } catch (const fb::Exception&) {
        return false;
    }
}

/// Through the server, whose file it is; when the server cannot open it, the file itself, but only where the
/// server runs on this computer: elsewhere the same path names another computer's file. True when there is
/// none left.
bool removeDatabase(const fb::Login& login)
{
    try {
        fb::Database database(login);
        database.connect();
        database.drop();
        return true;
    } catch (const fb::Exception&) {
        const QString host = login.host().section('/', 0, 0);
        const bool here = host == "localhost" || host == "127.0.0.1" || host == "::1";
        return here && (!QFile::exists(login.database) || QFile::remove(login.database));
    }
}

} // namespace

QString defaultBackupName(const QDateTime& now)
{
    return "BACKUP_VELMS_" + now.toString("dd-MM-yyyy_HH-mm");
}

QString filePathIn(const QString& folder, const QString& name, const QString& extension)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith('/'))
        path += '/';
    return path + name + extension;
}

std::optional<QString> PrepareBackupFile(const QString& folder, const QString& name)
{
    const QString path = filePathIn(folder, name, ".FBK");
    if (!isFolderMade(folder) || !isShortEnough(path))
        return std::nullopt;
    // On the worker: the question must not wait for a stalled link with its window frozen.
    const std::optional<int> users = databaseWork(GetAttachedUserCount);
    if (!users)
        return std::nullopt;
    if (*users > 1 &&
        !askYesNo("База данных имеет активные соединения других пользователей.",
                  "Все соединения будут разорваны, что может привести к потере несохраненных данных.\n"
                  "Желаете продолжить?"))
        return std::nullopt;
    if (QFile::exists(path)) {
        if (!askYesNo("Резервная копия с таким именем уже существует.", "Желаете заменить ее?"))
            return std::nullopt;
    } else if (!canBeCreated(path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<RestoreJob> PrepareRestore(const QString& backupFile, const QString& folder,
                                         const QString& name)
{
    if (backupFile.trimmed().isEmpty()) {
        ShowTaskMessage("Выберите файл резервной копии БД.");
        return std::nullopt;
    }
    const QString path = filePathIn(folder, name, ".FDB");
    if (!isFolderMade(folder) || !isShortEnough(path))
        return std::nullopt;
    if (QFile::exists(path)) {
        ShowTaskMessage("База данных с таким именем уже существует.",
                        "Перенесите старую Базу в другой каталог. После восстановления и проверки "
                        "работоспособности новой Базы, старую можно будет удалить.");
        return std::nullopt;
    }
    if (!canBeCreated(path))
        return std::nullopt;
    return RestoreJob{QDir::fromNativeSeparators(backupFile.trimmed()), path};
}

void BackupThread(const fb::Login& login, const QString& backupFile)
{
    beginTask();
    bool offline = false;
    std::exception_ptr failure;
    try {
        fb::Service service(login);
        service.shutdown(login.database, kShutdownTimeoutSeconds);
        offline = true; // NOLINT(clang-analyzer-deadcode.DeadStores): read when a later step throws
        SetProgressPercent(kShutDown);
        SetProgressText(kBackupStageText);
        service.repair(login.database);
        service.restart(login.database);
        offline = false;
        SetProgressPercent(kMended);
        service.sweep(login.database);
        SetProgressPercent(kSwept);
        service.backup(login.database, backupFile);
        SetProgressAborted(false);
    } catch (...) {
        failure = std::current_exception();
    }
    // Online first: the message waits for the user, the other users should not.
    if (offline)
        bringOnline(login);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            reportServiceException();
        }
    }
    FinishProgress();
}

void RestoreThread(const fb::Login& login, const RestoreJob& job)
{
    beginTask();
    const fb::Login restored{login.server, job.database, login.user, login.password, {}};
    std::exception_ptr failure;
    bool complete = false;
    QStringList report;
    try {
        fb::Service service(login);
        SetProgressPercent(kConnected);
        report = service.restore(job.backupFile, job.database);
        complete = isOnline(restored);
    } catch (...) {
        failure = std::current_exception();
    }
    if (complete) {
        SetProgressAborted(false);
        FinishProgress();
        return;
    }
    // What was made of a backup that could not be read whole is no database to work in: it goes before the
    // message, which waits for the user.
    const bool removed = removeDatabase(restored);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            reportServiceException();
        }
    } else {
        ShowTaskMessage("Восстановление из резервной копии не завершено.",
                        QString("Файл резервной копии поврежден или записан не полностью: сервер прекратил "
                                "восстановление, не сообщив об ошибке. Последняя строка его отчета: «%1».")
                            .arg(report.isEmpty() ? QString() : report.last()));
    }
    if (!removed)
        ShowTaskMessage("Не удалось удалить неполную Базу данных.",
                        "Удалите файл " + QDir::toNativeSeparators(job.database) +
                            ", прежде чем работать с ним: в нем нет части данных резервной копии.");
    FinishProgress();
}
