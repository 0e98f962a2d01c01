#pragma once

#include <QDate>

/// This user may save an act or a calculation with nothing but its vehicle or its act.
bool isTestUser();

/// When the value is wrong, shows the message and answers true.
bool refuseIf(bool wrong, const QString& instruction, const QString& reason);
/// When the date is after today, shows the message and answers true.
bool refuseFutureDate(QDate date, const QString& instruction, const QString& reason);
