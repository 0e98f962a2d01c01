#include "admin/database_update.h"

#include "admin/update_file.h"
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

void runStatements(const QList<QByteArray>& statements)
{
    const qsizetype block = statements.size() > kStatementSteps ? statements.size() / kStatementSteps : 1;
    qsizetype done = 0;
    for (const QByteArray& statement : statements) {
        if (statement == kCommitStatement)
            SharedTransaction()->commitRetaining();
        else
            SharedStatement()->run(cp1251::decode(statement));
        // 100 would tell the dialog that the work has ended.
        if (++done % block == 0 && GetProgressPercent() < kProgressFinished - 1)
            AddProgressPercent(1);
    }
}

} // namespace

void UpdateDatabaseThread(const QList<QByteArray>& statements, bool cutOffOthers)
{
    SetProgressAborted(true);
    SetProgressText(kPreparingUpdateText);
    ReportErrorOnce = true;
    try {
        if (cutOffOthers)
            cutOffOtherUsers();
        SetProgressPercent(kUpdating);
        SetProgressText("Обновление Базы данных...");
        if (!DbBeginTransaction(fb::Access::Write))
            return; // the error has been shown
        try {
            runStatements(statements);
        } catch (...) {
            reportCurrentException();
            DbEndTransaction(false);
            return;
        }
        if (DbEndTransaction(true))
            SetProgressAborted(false);
    } catch (...) {
        reportServiceException();
    }
}
