#include "bench.h"

#include "db/session.h"
#include "platform/folders.h"
#include "platform/profile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kRuns = 20;
constexpr int kSettlingMs = 1000;
constexpr double kResidentLimitMb = 120;

/// A program running under start/probe.cpp.
class Launch {
public:
    Launch(const QString& program, const QString& windowClass)
    {
        QElapsedTimer timer;
        timer.start();
        m_process.start(GetProgramFolder() + '/' + program, {"-plugin", "probe:" + windowClass});
        await("shown");
        m_shownAfterMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    ~Launch()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    double shownAfterMs() const { return m_shownAfterMs; }

    void await(const char* line)
    {
        while (!m_process.canReadLine())
            require(m_process.waitForReadyRead(), "a word from the started program");
        require(m_process.readLine().trimmed() == line, line);
    }

    double residentMb() const
    {
        QThread::msleep(kSettlingMs);
        QFile status(QString("/proc/%1/status").arg(m_process.processId()));
        require(status.open(QIODevice::ReadOnly), "a running program");
        const auto kilobytes = QRegularExpression(R"(VmRSS:\s*(\d+))").match(status.readAll());
        require(kilobytes.hasMatch(), "a resident size");
        return kilobytes.captured(1).toDouble() / 1024;
    }

private:
    QProcess m_process;
    double m_shownAfterMs = 0;
};

/// Millions of instructions that a program runs from its launch to the first paint of its window, counted by
/// valgrind's callgrind: the same for the same binary and inputs however fast the machine is at the moment.
struct Instructions {
    double all = 0;
    /// Of the windows' thread, which the first paint waits for.
    double windowsThread = 0;
};

Instructions instructionsToFirstPaint(const QString& program, const QString& windowClass)
{
    QTemporaryDir folder;
    require(folder.isValid(), "a folder for the count");
    const QString counts = folder.filePath("callgrind.out");
    QProcess process;
    process.start("valgrind", {"--tool=callgrind", "--separate-threads=yes", "--callgrind-out-file=" + counts,
                               GetProgramFolder() + '/' + program, "-plugin", "probe:" + windowClass + ",exit"});
    require(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0,
            "valgrind to count the instructions of a start");
    // A file for each thread, "-01" the first: the windows' thread.
    Instructions instructions;
    const QStringList files = QDir(folder.path()).entryList({"callgrind.out-*"}, QDir::Files, QDir::Name);
    require(!files.isEmpty() && files.first() == "callgrind.out-01", "callgrind's counts of the windows' thread");
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        require(file.open(QIODevice::ReadOnly), "callgrind's counts");
        const auto total = QRegularExpression(R"(^(?:summary|totals):\s*(\d+))", QRegularExpression::MultilineOption)
                               .match(file.readAll());
        require(total.hasMatch(), "a total of instructions");
        const double millions = total.captured(1).toDouble() / 1e6;
        instructions.all += millions;
        if (name == files.first())
            instructions.windowsThread = millions;
    }
    return instructions;
}

const Benchmark start("start", [] {
    RememberedLogin{LoginUser, LoginPassword, LoginServer, LoginDbPath}.save();
    const auto launchOurs = [] { return Launch("TAVOApp", "CLoginDlg"); };
    const auto launchEmpty = [] { return Launch("empty-window", "QMainWindow"); };

    const TurnTimes times = middleInTurns([&] { return launchOurs().shownAfterMs(); },
                                          [&] { return launchEmpty().shownAfterMs(); }, kRuns);
    const Measurement time{"start", times.ours, times.reference, 2};

    Launch program = launchOurs();
    program.await("closed");
    const Measurement memory{
        "start-resident", program.residentMb(), launchEmpty().residentMb(), 0, kResidentLimitMb, "MB"};
    // The same start, counted rather than timed, so that a change that costs it shows in a figure that does not
    // wander with the machine. The login counts 4.3 times the empty window in all, most of it the font
    // system's, and 2.8 times on its windows' thread, where the font configuration is not read
    // (docs/benchmarks.md); the limits leave a few per cent above that.
    constexpr double kInstructionsFactor = 4.5;
    constexpr double kWindowsThreadFactor = 3;
    const Instructions login = instructionsToFirstPaint("TAVOApp", "CLoginDlg");
    const Instructions empty = instructionsToFirstPaint("empty-window", "QMainWindow");
    const Measurement instructions{"start-instructions", login.all, empty.all, kInstructionsFactor, 0, "M"};
    const Measurement windowsThread{"start-windows-thread", login.windowsThread, empty.windowsThread,
                                    kWindowsThreadFactor, 0, "M"};
    return QList<Measurement>{time, memory, instructions, windowsThread};
});

} // namespace
