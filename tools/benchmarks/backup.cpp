#include "bench.h"

#include "common/progress.h"
#include "db/service_tasks.h"
#include "db/session.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

/// One of the server's own tools, with SYSDBA's login in its environment rather than on its command line.
void runTool(const QString& program, const QStringList& arguments)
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

const Benchmark backup("backup", [] {
    const fb::Login login = currentLogin();
    const QString database = LoginServer + ":" + LoginDbPath;
    const QString folder = QFileInfo(LoginDbPath).path();
    const QString ours = folder + "/bench-ours.fbk";
    const QString reference = folder + "/bench-reference.fbk";
    DbDisconnect(); // as the dialog does

    const double ourTime = bestTime(
        [&] {
            BackupThread(login, ours);
            require(!IsProgressAborted() && QFileInfo(ours).size() > 0, "a backup");
        },
        2);
    // The same steps: shutdown, mending, online again, sweep, and the backup written by the server.
    const double referenceTime = bestTime(
        [&] {
            runTool("gfix", {"-shut", "multi", "-force", QString::number(kShutdownTimeoutSeconds), database});
            runTool("gfix", {"-mend", "-ignore", "-kill", database});
            runTool("gfix", {"-online", database});
            runTool("gfix", {"-sweep", database});
            runTool("gbak", {"-backup", "-g", "-se", LoginServer + ":service_mgr", LoginDbPath, reference});
        },
        2);

    require(DbConnect(), "the connection again");
    require(QFileInfo(reference).size() > 0, "the reference's backup");
    QFile::remove(ours);
    QFile::remove(reference);
    return QList<Measurement>{{"backup", ourTime, referenceTime, 1.3}};
});

} // namespace
