#include "bench.h"

#include "db/session.h"
#include "platform/folders.h"
#include "platform/profile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
    return QList<Measurement>{time, memory};
});

} // namespace
