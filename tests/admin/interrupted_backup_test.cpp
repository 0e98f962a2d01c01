// A backup in an office's conditions: after a crash of the server, with the server killed while it works, and
// onto a disk that fills up. The backup runs on a server of the test's own, which it kills.

#include "admin/recorded_messages.h"
#include "common/progress.h"
#include "db/service_tasks.h"
#include "support/database_test.h"
#include "support/own_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono_literals;

class InterruptedBackup : public DatabaseTest {
protected:
    InterruptedBackup() { DbDisconnect(); }

    fb::Login login() const { return {server.name(), path, kSuperuserName, testPassword(), {}}; }

    void killServer() const
    {
        const pid_t pid = readFile(scratchPath("server/pid")).trimmed().toInt();
        ASSERT_GT(pid, 0);
        ::kill(pid, SIGKILL);
        while (::kill(pid, 0) == 0)
            QThread::msleep(10);
    }

    /// 0 when the database is online.
    qint64 shutdownMode() const
    {
        fb::Database database(login());
        database.connect();
        fb::Transaction transaction(database, fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        statement.run("select MON$SHUTDOWN_MODE from MON$DATABASE");
        return statement.fetch() ? statement.integer(1) : -1;
    }

    /// What `gfix -v -full` finds, leaving the database as it is.
    QString validation() const
    {
        QProcess gfix;
        gfix.start("gfix", {"-v", "-full", "-no_update", "-user", kSuperuserName, "-password", testPassword(),
                            server.name() + ':' + path});
        gfix.waitForFinished();
        return gfix.readAllStandardOutput() + gfix.readAllStandardError();
    }

    /// Kills the server while a large insert has taken pages that it has not yet linked, and starts it
    /// again; the validation then warns of those pages. The later the kill, the more of them.
    void crashWhileWriting()
    {
        for (int seconds = 2; seconds < 10; seconds *= 2) {
            QProcess isql;
            isql.start("isql-fb", {"-quiet", "-user", kSuperuserName, "-password", testPassword(),
                                   server.name() + ':' + path});
            ASSERT_TRUE(isql.waitForStarted());
            isql.write("recreate table CRASH_ROWS (A varchar(2000)); commit;\n"
                       "set term ^; execute block as declare i integer = 0; begin while (i < 10000000) do "
                       "begin insert into CRASH_ROWS values (lpad('', 1500, 'x')); i = i + 1; end end^\n");
            isql.closeWriteChannel();
            isql.waitForBytesWritten();
            QThread::sleep(seconds);
            ASSERT_EQ(isql.state(), QProcess::Running) << isql.readAllStandardError().constData();
            killServer();
            isql.waitForFinished();
            server.start();
            if (validation().contains("page warnings"))
                return;
        }
        FAIL() << "the crash left nothing to mend";
    }

    OwnServer server;
    QString path = copyTestDatabase(Contents::Demonstration); // a file that no other server has open
    RecordedMessages recorded;
};

TEST_F(InterruptedBackup, AfterACrashTheRepairsWarningsAreShownAndTheBackupIsMade)
{
    crashWhileWriting();
    const QString copy = scratchPath("after-crash.FBK");
    BackupThread(login(), copy);
    EXPECT_FALSE(IsProgressAborted());
    const QStringList shown = recorded.take();
    ASSERT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("Проверка Базы данных перед копированием нашла и исправила "
                                    "следствия сбоя.\n"))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("страницы Базы данных: ")) << shown[0].toStdString();
    EXPECT_GT(QFileInfo(copy).size(), 0);
    EXPECT_EQ(shutdownMode(), 0);
    EXPECT_EQ(validation(), "");
}

/// The server is killed while it writes the copy and started again a little later: the earlier copy of that
/// name stays as it was, nothing of the cut copy is left, and the database is online again.
TEST_F(InterruptedBackup, AServerKilledDuringTheBackupLeavesNoCopyAndTheDatabaseOnline)
{
    const QString folder = scratchPath("copies");
    QDir().mkpath(folder);
    const QString copy = folder + "/copy.FBK";
    const QByteArray earlier = "an earlier copy";
    writeScratchFile("copies/copy.FBK", earlier);
    std::atomic<bool> ended = false;
    bool killed = false;
    std::thread killer([&] {
        // Once the server has begun to write.
        while (QDir(folder).entryInfoList(QDir::Files).size() < 2 && QFileInfo(copy).size() == earlier.size())
            if (ended)
                return;
        killServer();
        killed = true;
        QThread::sleep(2);
        server.start();
    });
    BackupThread(login(), copy);
    ended = true;
    killer.join();
    ASSERT_TRUE(killed) << "the backup ended before the server had begun to write";

    EXPECT_TRUE(IsProgressAborted());
    const QStringList shown = recorded.take();
    ASSERT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown[0].startsWith(kNoConnectionText)) << shown[0].toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"copy.FBK"});
    EXPECT_EQ(readFile(copy), earlier);
    EXPECT_EQ(shutdownMode(), 0);
}

/// A disk that fills in the middle of the copy.
TEST_F(InterruptedBackup, AFullDiskIsNamedAndKeepsTheEarlierCopy)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString folder = scratchPath("small disk");
    QDir().mkpath(folder);
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m"), 0);
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(folder).constData()); });
    const QString copy = folder + "/copy.FBK";
    const QByteArray earlier(64 << 10, 'c');
    writeScratchFile("small disk/copy.FBK", earlier);

    BackupThread(login(), copy);
    EXPECT_TRUE(IsProgressAborted());
    const QStringList shown = recorded.take();
    ASSERT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("Недостаточно места на диске.\n")) << shown[0].toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"copy.FBK"});
    EXPECT_EQ(readFile(copy), earlier);
    EXPECT_EQ(shutdownMode(), 0);
}

} // namespace
