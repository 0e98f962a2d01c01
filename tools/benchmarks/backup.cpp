/*
 * Times a backup by the program's own code against the server's tools taking the same steps, each
 * side writing its own file beside the database. The shared session is closed before the first run
 * and connected again once both sides are done. Both files are then removed, and the program may
 * take up to 1.3 times as long as the tools.
 */
#include "bench.h"

#include "common/progress.h"
#include "db/service_tasks.h"
#include "db/session.h"

#include <QFile>
#include <QFileInfo>

namespace {

const Benchmark backup("backup", [] {
    const fb::Login login = currentLogin();
    const QString database = LoginServer + ":" + LoginDbPath;
    const QString folder = QFileInfo(LoginDbPath).path();
    const QString ours = folder + "/bench-ours.fbk";
    const QString reference = folder + "/bench-reference.fbk";
    DbDisconnect(); // as the dialog does

    const TimedRun ourBackup = timed([&] {
        BackupThread(login, ours);
        require(!IsProgressAborted() && QFileInfo(ours).size() > 0, "a backup");
    });
    // The same steps: shutdown, mending, online again, sweep, and the backup written by the server.
    const TimedRun serverBackup = timed([&] {
        runServerTool("gfix",
                      {"-shut", "multi", "-force", QString::number(kShutdownTimeoutSeconds), database});
        runServerTool("gfix", {"-mend", "-ignore", "-kill", database});
        runServerTool("gfix", {"-online", database});
        runServerTool("gfix", {"-sweep", database});
        // With `-se` the service manager does the work, so both paths are the server's own and the
        // database goes without the server prefix that gfix needs.
        runServerTool("gbak", {"-backup", "-g", "-se", LoginServer + ":service_mgr", LoginDbPath, reference});
    });
    const TurnTimes times = bestInTurns(ourBackup, serverBackup, 2);

    require(DbConnect(), "the connection again");
    require(QFileInfo(reference).size() > 0, "the reference's backup");
    QFile::remove(ours);
    QFile::remove(reference);
    return QList<Measurement>{{"backup", times.ours, times.reference, 1.3}};
});

} // namespace
