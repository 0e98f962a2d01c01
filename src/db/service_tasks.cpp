#include "db/service_tasks.h"

#include "common/messages.h"
#include "common/progress.h"
#include "db/database_work.h"
#include "db/errors.h"
#include "db/queries.h"
#include "db/session.h"
#include "platform/firebird/service.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <filesystem>

namespace {

// The percentages that the stages begin at.
constexpr int kStarted = 1;
constexpr int kShutDown = 15;
constexpr int kMended = 40;
constexpr int kSwept = 70;
constexpr int kConnected = 30;
/// How long a backup that lost the server waits for it, to open the database again.
constexpr int kOnlineRetrySeconds = 120;
constexpr auto kLeftShutDownText = "База данных осталась закрытой для обслуживания.";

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

bool isServerAway(const fb::SQLException& error)
{
    using namespace fb::engine;
    return isConnectionLost(error.engineCode()) || error.engineCode() == kNetworkError ||
           error.engineCode() == kUnavailable;
}

/// With a connection of its own, since the first one may be what failed. While the server does not answer,
/// tries again, so that a backup that lost the server does not leave the others shut out once it is back.
void bringOnline(const fb::Login& login)
{
    const QDeadlineTimer deadline{std::chrono::seconds(kOnlineRetrySeconds)};
    for (;;) {
        try {
            fb::Service(login).restart(login.database);
            return;
        } catch (const fb::SQLException& error) {
            if (!isServerAway(error))
                return reportServiceException();
            if (deadline.hasExpired())
                return (void)ShowTaskMessage(kLeftShutDownText,
                                             "Связь с сервером не восстановилась. Когда сервер снова будет "
                                             "доступен, войдите в программу под именем SYSDBA: она предложит "
                                             "открыть Базу данных для всех пользователей.");
        } catch (...) {
            return reportServiceException();
        }
        SetProgressText("Нет связи с сервером. Ожидание сервера, чтобы открыть Базу данных...");
        QThread::sleep(1);
    }
}

/// The backup under a name of its own until the server has written it whole.
QString partOf(const QString& backupFile)
{
    return backupFile + ".part";
}

/// Gives the finished backup its name, which replaces an earlier copy only now.
void nameBackup(const QString& part, const QString& backupFile)
{
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(part).constData(), QFile::encodeName(backupFile).constData(),
                            failed);
    if (!failed)
        return;
    if (!QFile::exists(part))
        throw fb::ValueException("Резервная копия записана под временным именем.",
                                 "Сервер записал ее в файл " + QDir::toNativeSeparators(part) +
                                     ", которого на этом компьютере не видно. Переименуйте его на компьютере "
                                     "сервера в " +
                                     QDir::toNativeSeparators(backupFile) + '.');
    QFile::remove(part);
    throw fb::ValueException("Не удалось переименовать резервную копию.",
                             "Файл " + QDir::toNativeSeparators(backupFile) +
                                 " не может быть заменен: возможно, у Вас не хватает прав.");
}

QString listOf(const QList<fb::Validation::Count>& counts)
{
    QStringList lines;
    for (const auto& [kind, number] : counts)
        lines << QString("%1: %2").arg(kind).arg(number);
    return lines.join('\n');
}

/// Throws what the connection meets.
bool isShutDown(const fb::Login& login)
{
    fb::Database database(login);
    database.connect();
    fb::Transaction transaction(database, fb::Access::Read);
    transaction.start();
    fb::Statement statement(transaction);
    return !statement.run("select MON$SHUTDOWN_MODE from MON$DATABASE").fetch() || statement.integer(1) != 0;
}

/// The service brings a restored database online as its last step. False too for one that cannot be read.
bool isOnline(const fb::Login& login)
{
    try {
        return !isShutDown(login);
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
        return fb::isThisComputer(login.server) &&
               (!QFile::exists(login.database) || QFile::remove(login.database));
    }
}

void showTargetExists()
{
    ShowTaskMessage("База данных с таким именем уже существует.",
                    "Перенесите старую Базу в другой каталог. После восстановления и проверки "
                    "работоспособности новой Базы, старую можно будет удалить.");
}

/// Whether the server can make the restore's file: it makes an empty database there and drops it again.
/// Only a file that it makes is new, and the server sees files that this computer may not; making one
/// leaves an existing file as it was, while opening it, as the restore's own check does, writes to it.
bool claimTarget(const fb::Login& restored)
{
    fb::Database probe(restored);
    try {
        probe.create();
    } catch (const fb::SQLException& error) {
        if (error.engineCode() == fb::engine::kIoError && error.systemError() == EEXIST)
            return false;
        throw;
    }
    probe.drop();
    return true;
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

bool OfferToOpenDatabase(const fb::Login& login)
{
    // On the worker, as every call to the server from a window: a stalled link must not freeze it.
    const auto ask = [](const std::function<void()>& work) {
        return databaseWork([&] {
            try {
                work();
                return true;
            } catch (...) {
                reportServiceException();
                return false;
            }
        });
    };
    bool shut = false;
    if (!ask([&] { shut = isShutDown(login); }))
        return false;
    if (!shut)
        return true;
    if (!askYesNo("База данных закрыта для обслуживания.",
                  "Ее закрыли для проверки и резервного копирования, которые были прерваны: никто, кроме "
                  "SYSDBA, не может войти в программу.\nОткрыть Базу данных для всех пользователей?"))
        return false;
    return ask([&] { fb::Service(login).restart(login.database); });
}

std::optional<QString> PrepareBackupFile(const QString& folder, const QString& name)
{
    const QString path = filePathIn(folder, name, ".FBK");
    if (!isFolderMade(folder) || !isShortEnough(path))
        return std::nullopt;
    // On the worker: the question must not wait for a stalled link with its window frozen. The count goes
    // first, on the open connection: a server that does not answer is told so before a new one is tried.
    const std::optional<int> users = databaseWork(GetAttachedUserCount);
    if (!users || !OfferToOpenDatabase(currentLogin()))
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
        showTargetExists();
        return std::nullopt;
    }
    if (!canBeCreated(path))
        return std::nullopt;
    return RestoreJob{QDir::fromNativeSeparators(backupFile.trimmed()), path};
}

void BackupThread(const fb::Login& login, const QString& backupFile)
{
    beginTask();
    const QString part = partOf(backupFile);
    bool offline = false;
    std::exception_ptr failure;
    fb::Validation found;
    try {
        fb::Service service(login);
        service.shutdown(login.database, kShutdownTimeoutSeconds);
        offline = true; // NOLINT(clang-analyzer-deadcode.DeadStores): read when a later step throws
        SetProgressPercent(kShutDown);
        SetProgressText(kBackupStageText);
        found = service.repair(login.database);
        if (!found.errors.isEmpty())
            throw fb::ValueException("Проверка Базы данных нашла повреждения. Резервная копия не создана.",
                                     "Найдены ошибки:\n" + listOf(found.errors) +
                                         "\nСообщите об этом в службу техподдержки.");
        service.restart(login.database);
        offline = false;
        SetProgressPercent(kMended);
        service.sweep(login.database);
        SetProgressPercent(kSwept);
        service.backup(login.database, part);
        nameBackup(part, backupFile);
        SetProgressAborted(false);
    } catch (...) {
        failure = std::current_exception();
    }
    // Online first: the message waits for the user, the other users should not.
    if (offline)
        bringOnline(login);
    if (failure) {
        QFile::remove(part);
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            reportServiceException();
        }
    } else if (!found.warnings.isEmpty()) {
        const bool mended = found.unmended.isEmpty();
        ShowTaskMessage(mended ? "Проверка Базы данных перед копированием нашла и исправила следствия сбоя."
                               : "Проверка Базы данных перед копированием нашла следствия сбоя и исправила "
                                 "не все.",
                        "Так бывает после аварийной остановки сервера. Резервная копия создана. "
                        "Предупреждения проверки:\n" +
                            listOf(found.warnings) +
                            (mended ? QString() : "\nНе исправлено:\n" + listOf(found.unmended)),
                        MessageButtons::Ok, MessageIcon::Information);
    }
    FinishProgress();
}

void RestoreThread(const fb::Login& login, const RestoreJob& job)
{
    beginTask();
    const fb::Login restored{login.server, job.database, login.user, login.password, {}};
    std::exception_ptr failure;
    bool complete = false;
    // Whether a file at the target would be this restore's own, which a failure may take away.
    bool made = false;
    QStringList report;
    try {
        if (!claimTarget(restored)) {
            showTargetExists();
            FinishProgress();
            return;
        }
        made = true;
        fb::Service service(login);
        SetProgressPercent(kConnected);
        report = service.restore(job.backupFile, job.database);
        complete = isOnline(restored);
    } catch (const fb::SQLException& error) {
        // Another workstation made the file in the meantime.
        made = made && error.engineCode() != fb::engine::kRestoreTargetExists;
        failure = std::current_exception();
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
    const bool removed = !made || removeDatabase(restored);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const fb::SQLException& error) {
            if (error.engineCode() == fb::engine::kRestoreTargetExists)
                showTargetExists();
            else
                reportServiceException();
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
