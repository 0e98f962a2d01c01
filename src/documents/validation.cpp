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

bool refuseFutureDate(QDate date, const QString& instruction, const QString& reason)
{
    return refuseIf(date > QDate::currentDate(), instruction, reason);
}
