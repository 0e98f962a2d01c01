// tavo-bench SERVER FOLDER [NAME...]; tools/bench starts it.

#include "bench.h"

#include "db/session.h"
#include "platform/profile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

// A static inside a function, because the Benchmark objects of other source files register
// themselves during static initialization, whose order between files is not fixed. The map exists
// from the first call on, and it hands out the names sorted.
auto& benchmarks()
{
    static std::map<QString, std::function<QList<Measurement>()>> all;
    return all;
}

bool report(const Measurement& row)
{
    // With a factor of 2, an allowance of 100 and a reference of 40, anything up to 180 passes. A
    // factor of 0 leaves the allowance as the whole limit, and the reference is then only printed.
    const bool within = row.ours <= row.factor * row.reference + row.allowance;
    QString limit = QString::number(row.factor, 'g', 3) + " x";
    if (row.allowance > 0)
        limit += QString(" + %1 %2").arg(row.allowance).arg(row.unit);
    std::printf("%-22s %9.1f %-2s %9.1f %-2s %7.2f  %-16s %s\n", qPrintable(row.name), row.ours, row.unit,
                row.reference, row.unit, row.ours / row.reference, qPrintable(limit), within ? "" : "OVER");
    std::fflush(stdout);
    return within;
}

int run(const QString& server, const QString& folder, QStringList names)
{
    if (names.isEmpty())
        std::ranges::transform(benchmarks(), std::back_inserter(names),
                               [](auto& entry) { return entry.first; });
    // Names are checked before the slow work below. An unknown one would otherwise make operator[]
    // insert an empty function, and calling that throws.
    for (const QString& name : names)
        require(benchmarks().contains(name), qPrintable("a benchmark named " + name));

    QFile password(folder + "/password");
    require(password.open(QIODevice::ReadOnly), "the server's password");
    LoginServer = server;
    LoginPassword = password.readAll().trimmed();
    CurrentAccessMode = AccessMode::Sysdba;
    LoginDbPath = ensureLargeDatabase(currentLogin(), folder);
    require(DbConnect(), "a connection");

    std::printf("%-22s %12s %12s %7s  %s\n", "name", "ours", "reference", "ratio", "limit");
    bool allWithin = true;
    for (const QString& name : names) {
        // The &= operator does not short-circuit, so the rows after one that is over its limit are
        // still measured and printed.
        for (const Measurement& row : benchmarks()[name]())
            allWithin &= report(row);
    }
    DbDisconnect();
    return allWithin ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

Benchmark::Benchmark(const char* name, std::function<QList<Measurement>()> run)
{
    // A name registered a second time is ignored, since emplace keeps the entry that is there.
    benchmarks().emplace(name, std::move(run));
}

// Wraps the work so that each call runs it once and returns its milliseconds: 3,500,000 ns come
// back as 3.5.
TimedRun timed(std::function<void()> work)
{
    return [work = std::move(work)] {
        QElapsedTimer timer;
        timer.start();
        work();
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    };
}

double bestTime(const std::function<void()>& work, int runs)
{
    const TimedRun run = timed(work);
    // A warm-up whose time is dropped, so the work runs one time more than the count asked for.
    run();
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i)
        best = std::min(best, run());
    return best;
}

// The two sides alternate, so that a slow spell of the machine falls on both and not on one alone.
// Each keeps its own minimum, which may come from different turns.
TurnTimes bestInTurns(const TimedRun& ours, const TimedRun& reference, int runs)
{
    ours();
    reference();
    TurnTimes best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int i = 0; i < runs; ++i) {
        best.ours = std::min(best.ours, ours());
        best.reference = std::min(best.reference, reference());
    }
    return best;
}

// Takes turns as bestInTurns() does but returns medians, which a single lucky or disturbed run
// hardly moves. At least one run is needed, as there is no middle of an empty list.
TurnTimes middleInTurns(const TimedRun& ours, const TimedRun& reference, int runs)
{
    ours();
    reference();
    std::vector<double> oursTimes, referenceTimes;
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(ours());
        referenceTimes.push_back(reference());
    }
    const auto middle = [](std::vector<double>& times) {
        // Only the middle element has to land in its sorted place: index 22 of 45, or index 10 of
        // 20, the upper of the two middle ones.
        std::ranges::nth_element(times, times.begin() + std::ssize(times) / 2);
        return times[times.size() / 2];
    };
    return {middle(oursTimes), middle(referenceTimes)};
}

int bareFetch(const QString& sql)
{
    return bareFetchAll({sql});
}

// Counts rows without reading a column, which gives the cost of the bare fetch. One statement and
// one read transaction serve all the queries, and the connection must be open already.
int bareFetchAll(const QStringList& queries)
{
    fb::Transaction transaction(*SharedDatabase(), fb::Access::Read);
    transaction.start();
    fb::Statement statement(transaction);
    int rows = 0;
    for (const QString& sql : queries) {
        for (statement.run(sql); statement.fetch();)
            ++rows;
    }
    transaction.commit();
    return rows;
}

// The kernel keeps this high-water mark in kilobytes for the whole process, so 256000 gives 250.
// It covers everything since the start or the last restartPeak().
double peakResidentMb()
{
    QFile status("/proc/self/status");
    require(status.open(QIODevice::ReadOnly), "the process's status");
    const auto kilobytes = QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll());
    require(kilobytes.hasMatch(), "a peak resident size");
    return kilobytes.captured(1).toDouble() / 1024;
}

void restartPeak()
{
    // What an earlier row freed goes back to the system first, so that the peak from here on is of what the
    // process holds, not of the heap that an earlier row left grown.
    malloc_trim(0);
    // The write lowers the mark to the present resident size, not to zero: what the process still
    // holds counts in the next peak.
    QFile references("/proc/self/clear_refs");
    require(references.open(QIODevice::WriteOnly) && references.write("5") == 1,
            "the peak resident size reset");
}

// The login travels in the child's environment, not among its arguments. The list must not be
// empty, because the message below takes its first element even when the tool succeeds.
void runServerTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", LoginUser);
    environment.insert("ISC_PASSWORD", LoginPassword);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    require(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0,
            qPrintable(program + " " + arguments.first() + " to succeed"));
}

int main(int argc, char** argv)
{
    try {
        require(argc >= 3, "a server and its folder");
        // These variables have to be set before the application object is made, since Qt picks its
        // platform plug-in there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) // not the user's own profile
            qputenv(variable, QByteArray(argv[2]) + "/home");
        const QApplication application(argc, argv);
        profile::useMainProgram();
        const QStringList arguments = QApplication::arguments();
        return run(arguments[1], arguments[2], arguments.mid(3));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavo-bench: %s\n", error.what());
        // Distinct from the 1 that run() returns when a row is over its limit.
        return 2;
    }
}
