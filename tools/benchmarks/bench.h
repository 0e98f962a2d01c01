#pragma once

#include "platform/firebird/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <string>

/// One row of the table. It is within its limit when `ours <= factor * reference + allowance`.
struct Measurement {
    QString name;
    double ours = 0;
    double reference = 0;
    double factor = 1;
    double allowance = 0;
    const char* unit = "ms";
};

/// Define one at file scope to add a measurement. It runs with the shared session connected to the large
/// database, and must leave that as it found it.
struct Benchmark {
    Benchmark(const char* name, std::function<QList<Measurement>()> run);
};

/// Milliseconds of the fastest of several runs, after one that warms the caches.
double bestTime(const std::function<void()>& work, int runs = 5);

/// One run of a measured operation, giving its milliseconds.
using TimedRun = std::function<double()>;
/// The whole of the work, timed.
TimedRun timed(std::function<void()> work);

struct TurnTimes {
    double ours = 0;
    double reference = 0;
};
/// The fastest of several runs of each, after one of each that warms the caches. The two take turns, run by
/// run: the machine's speed changes in spells of seconds, and a spell must fall on both alike, not on one
/// side's runs only.
TurnTimes bestInTurns(const TimedRun& ours, const TimedRun& reference, int runs = 5);
/// The same with the median run of each: for two sides whose runs differ much in length. A run of a tenth of
/// a millisecond often falls wholly within a moment when the machine is fast, one of several milliseconds
/// seldom, so that the fastest of each favours the shorter side; their medians fall on the same mix of
/// spells.
TurnTimes middleInTurns(const TimedRun& ours, const TimedRun& reference, int runs);

/// Runs the query and fetches its rows into nothing; gives their number.
int bareFetch(const QString& sql);
/// The same for several queries in one transaction.
int bareFetchAll(const QStringList& queries);

/// The largest resident size since the last `restartPeak`, in megabytes.
double peakResidentMb();
void restartPeak();

/// Runs one of the server's own tools with SYSDBA's login, which it takes from its environment rather than
/// from its command line, and stops the run when it fails.
void runServerTool(const QString& program, const QStringList& arguments);

/// Stops the run when a measured operation did not give what it should.
inline void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("expected ") + what);
}

/// Photographs of 12 megapixels as a camera stores them, made once and kept beside the large database.
inline constexpr int kPhotoCount = 30;
QList<QByteArray> cameraPhotographs();

/// Makes the large database in the folder unless one of today's scripts is there; gives its path.
QString ensureLargeDatabase(fb::Login login, const QString& folder);
