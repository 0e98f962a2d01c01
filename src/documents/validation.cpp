#include "documents/validation.h"

#include "db/session.h"

bool isTestUser()
{
    return LoginUser == "VELM_TEST";
}

bool refuseIf(bool wrong, const QString& instruction, const QString& reason)
{
    if (wrong)
        ShowTaskMessage(instruction, reason);
    return wrong;
}

QDate serverToday()
{
    QDate today;
    const CTransactionGuard guard(fb::Access::Read);
    DbRun([&](fb::Statement& statement) {
        if (statement.run("select CURRENT_DATE from RDB$DATABASE").fetch())
            today = statement.date(1);
    });
    return today;
}

bool refuseFutureDate(QDate date, const QString& instruction, const QString& reason)
{
    // The server is asked only when the date is tomorrow here, which it may not be where the server is.
    const bool future = date > QDate::currentDate() && !(date <= serverToday());
    return refuseIf(future, instruction, reason);
}
