#include "admin/database_update.h"

#include "admin/update_file.h"
#include "common/messages.h"
#include "common/progress.h"
#include "db/errors.h"
#include "db/session.h"
#include "platform/code_page.h"
#include "platform/firebird/service.h"

#include <QScopeGuard>

namespace {

constexpr int kUsersCutOff = 5;
constexpr int kUpdating = 10;
/// The statements move the bar by this many per cent in all.
constexpr int kStatementSteps = 90;
/// The others have this long to finish what they are doing.
constexpr int kUpdateShutdownSeconds = 3;

void cutOffOtherUsers()
{
    SetProgressPercent(kUsersCutOff);
    SetProgressText("Отключение пользователей...");
    const fb::Login login = currentLogin();
    {
        fb::Service service(login);
        service.shutdown(login.database, kUpdateShutdownSeconds);
        // Online again on every path, with a connection of its own, since this one may be what failed.
        auto online = qScopeGuard([&] {
            try {
                fb::Service(login).restart(login.database);
            } catch (...) {
                reportServiceException();
            }
        });
        service.restart(login.database);
        online.dismiss();
    }
    if (!DbConnect())
        throw std::runtime_error("Связь с сервером Базы данных отсутствует.");
}

/// How far the statements have gone: those run, and those stored by the last "COMMIT" among them.
struct Progress {
    qsizetype run = 0;
    qsizetype stored = 0;
};

void runStatements(const QList<QByteArray>& statements, Progress& progress)
{
    const qsizetype block = statements.size() > kStatementSteps ? statements.size() / kStatementSteps : 1;
    for (const QByteArray& statement : statements) {
        if (statement == kCommitStatement) {
            SharedTransaction()->commitRetaining();
            progress.stored = progress.run + 1;
        } else {
            SharedStatement()->run(cp1251::decode(statement));
        }
        // 100 would tell the dialog that the work has ended.
        if (++progress.run % block == 0 && GetProgressPercent() < kProgressFinished - 1)
            AddProgressPercent(1);
    }
}

/// The build that the database has now; none when it cannot be read.
std::optional<int> storedBuild()
{
    if (!DbBeginTransaction(fb::Access::Read))
        return std::nullopt;
    std::optional<int> build;
    try {
        if (SharedStatement()->run("select BUILD from SETTINGS").fetch())
            build = static_cast<int>(SharedStatement()->integer(1));
    } catch (...) {
        reportCurrentException();
    }
    DbEndTransaction(false);
    return build;
}

/// What a second run of the same file will do, from the build that the stored part left: it runs only the
/// sections above that build, so the stored commands of those run again, and the commands that were undone
/// in the sections at or below it do not run at all.
QString rerunText(const UpdateScript& script, const Progress& progress)
{
    const std::optional<int> build = storedBuild();
    if (!build)
        return "Прежде чем запускать тот же файл еще раз, проверьте версию Базы данных: повторный запуск "
               "выполнит только разделы с номером выше нее.";
    qsizetype repeated = 0;
    QList<int> skipped;
    std::optional<int> firstRun;
    qsizetype index = 0;
    for (const UpdateSection& section : script.sections) {
        for (qsizetype i = 0; i < section.count; ++i, ++index) {
            const bool runsAgain = section.build > *build;
            if (runsAgain && !firstRun)
                firstRun = section.build;
            if (runsAgain && index < progress.stored && script.statements[index] != kCommitStatement)
                ++repeated;
            if (!runsAgain && index >= progress.stored && !skipped.contains(section.build))
                skipped << section.build;
        }
    }
    QStringList undone;
    for (const int section : skipped)
        undone << QString("[DBBUILD=%1]").arg(section);
    if (!firstRun)
        return QString(
                   "Повторный запуск того же файла не выполнит ни одной команды: версия Базы данных уже %1.")
                   .arg(*build) +
               (undone.isEmpty() ? QString()
                                 : QString(" Отмененные команды раздела %1 нужно выполнить отдельно.")
                                       .arg(undone.join(", ")));
    QString text =
        repeated == 0
            ? QString(
                  "Повторный запуск того же файла продолжит обновление с раздела [DBBUILD=%1]; сохраненные "
                  "команды не будут выполнены еще раз.")
                  .arg(*firstRun)
            : QString("Повторный запуск того же файла начнет с раздела [DBBUILD=%1] и выполнит еще раз уже "
                      "сохраненные команды этого раздела и следующих, всего %2.")
                  .arg(*firstRun)
                  .arg(repeated);
    if (!undone.isEmpty())
        text +=
            QString(" Отмененные команды раздела %1 он не выполнит, так как версия Базы данных уже %2: их "
                    "нужно выполнить отдельно.")
                .arg(undone.join(", "))
                .arg(*build);
    return text;
}

/// After the database's own error: where the file failed, and what of it stays.
void reportFailedStatement(const UpdateScript& script, const Progress& progress)
{
    const auto [build, place] = script.placeOf(progress.run);
    const QString failed =
        progress.run < script.statements.size()
            ? QString("Ошибка в команде %1 раздела [DBBUILD=%2] файла обновления.").arg(place).arg(build)
            : QString("Ошибка при сохранении обновления.");
    if (progress.stored == 0)
        return (void)ShowTaskMessage("Обновление Базы данных не выполнено.",
                                     failed +
                                         " Ни одна команда файла не сохранена: База данных осталась такой, "
                                         "какой была до обновления.");
    const auto [committedBuild, commitPlace] = script.placeOf(progress.stored - 1);
    ShowTaskMessage(
        "Обновление Базы данных выполнено не полностью.",
        failed +
            QString(
                " Команды файла до последней выполненной команды COMMIT (команда %1 раздела [DBBUILD=%2]) "
                "сохранены в Базе данных, команды после нее отменены. ")
                .arg(commitPlace)
                .arg(committedBuild) +
            rerunText(script, progress));
}

} // namespace

bool UpdateDatabaseThread(const UpdateScript& script, bool cutOffOthers)
{
    SetProgressAborted(true);
    SetProgressText(kPreparingUpdateText);
    ReportErrorOnce = true;
    Progress progress;
    try {
        if (cutOffOthers)
            cutOffOtherUsers();
        SetProgressPercent(kUpdating);
        SetProgressText("Обновление Базы данных...");
        if (!DbBeginTransaction(fb::Access::Write))
            return false; // the error has been shown
        try {
            runStatements(script.statements, progress);
        } catch (...) {
            reportCurrentException();
            DbEndTransaction(false);
            reportFailedStatement(script, progress);
            return progress.stored > 0;
        }
        if (!DbEndTransaction(true)) {
            progress.run = script.statements.size(); // past the last statement
            reportFailedStatement(script, progress);
            return progress.stored > 0;
        }
        SetProgressAborted(false);
        return true;
    } catch (...) {
        reportServiceException();
        return false;
    }
}
