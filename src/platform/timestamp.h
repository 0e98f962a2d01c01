#pragma once

#include <QDateTime>

/// A date and a time of day as the wall clock showed them; no time zone is attached or consulted.
struct Timestamp {
    QDate date;
    QTime time;

    static Timestamp now()
    {
        const QDateTime now = QDateTime::currentDateTime();
        return {now.date(), now.time()};
    }

    bool operator==(const Timestamp&) const = default;
};

/// Empty values are stored as NULL and shown as empty texts.
inline bool IsEmptyDate(QDate date)
{
    constexpr qint64 kFirstDayOfYear1 = 1721426; // Julian day
    return !date.isValid() || date.toJulianDay() < kFirstDayOfYear1;
}

/// Midnight counts as "no time".
inline bool IsEmptyTime(QTime time)
{
    return time.msecsSinceStartOfDay() == 0;
}

inline bool IsEmptyTimestamp(const Timestamp& stamp)
{
    return IsEmptyDate(stamp.date) && IsEmptyTime(stamp.time);
}
