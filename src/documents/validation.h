#pragma once

#include <QDate>

/// This user may save an act or a calculation with nothing but its vehicle or its act.
bool isTestUser();

/// When the value is wrong, shows the message and answers true.
bool refuseIf(bool wrong, const QString& instruction, const QString& reason);
/// Today in the server's time zone; invalid when the server cannot say.
QDate serverToday();
/// When the date is after today both at this workstation and at the server, shows the message and answers
/// true. Workstations in other zones share the server, and where it is still yesterday today is no future.
bool refuseFutureDate(QDate date, const QString& instruction, const QString& reason);
