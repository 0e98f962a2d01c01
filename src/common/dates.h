#pragma once

#include "platform/timestamp.h"

#include <QString>

// A format may hold %d, %m, %Y, %y, %H, %M, %S and %B, the month's name in the genitive ("марта").
// An empty value gives an empty text.

QString FormatDate(QDate date, const QString& format = "%d.%m.%Y");
QString FormatTime(QTime time, const QString& format = "%H:%M");
QString FormatTimestamp(const Timestamp& stamp, const QString& format = "%d.%m.%Y %H:%M");

inline constexpr auto kTimeWithSeconds = "%H:%M:%S";

/// Reads "5.3.2010", "05/03/10", "05032010", "5 марта 2010" or "2010-03-05"; empty for anything else.
QDate ParseDate(const QString& text);

/// "Март 2008".
QString formatMonth(QDate date);
/// Reads "3.2008", "03/08", "032008" or "март 2008" as the month's first day; empty for anything else.
QDate parseMonth(const QString& text);
