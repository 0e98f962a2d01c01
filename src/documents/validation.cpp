#include "documents/validation.h"

#include "db/session.h"

bool isTestUser()
{
    return LoginUser == "VELM_TEST";
}

bool refuseFutureDate(QDate date, const QString& instruction, const QString& reason)
{
    if (date <= QDate::currentDate())
        return false;
    ShowTaskMessage(instruction, reason);
    return true;
}
