#include "admin/database_contents.h"
#include "admin/hidden_server.h"
#include "admin/recorded_messages.h"
#include "common/progress.h"
#include "db/service_tasks.h"
#include "db/session.h"
#include "platform/firebird/service.h"
#include "support/database_test.h"
#include "support/own_server.h"

#include <QFile>

namespace {

class ServiceTasks : public DatabaseTest {
protected:
    ServiceTasks() : DatabaseTest(Contents::Working) {}

    /// Whether an ordinary user gets in, which a database that was left offline refuses.
    bool isOnline() const
    {
        try {
            fb::Database({testServer(), databasePath, testUser(AccessMode::User), testPassword()}).connect();
            return true;
        } catch (const fb::SQLException&) {
            return false;
        }
    }

    /// Overwrites most of a data page in the middle of the file, as a failing disk would.
    void spoilDataPage() const
    {
        constexpr qint64 kPageSize = 16384;
        constexpr char kDataPage = 5;
        QFile file(databasePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray bytes = file.readAll();
        std::vector<qint64> dataPages;
        for (qint64 page = 0; page < bytes.size() / kPageSize; ++page) {
            if (bytes[page * kPageSize] == kDataPage)
                dataPages.push_back(page);
        }
        ASSERT_FALSE(dataPages.empty());
        file.seek(dataPages[dataPages.size() / 2] * kPageSize + 64);
        file.write(QByteArray(kPageSize / 2, '\x5a'));
    }
};

TEST_F(ServiceTasks, AFailedBackupIsShownAsAFailureAndTheDatabaseIsOnlineAgain)
{
    const fb::Login login = currentLogin();
    DbDisconnect();

    // The last step fails, once the database is online again.
    messages.expect("Сборка БД");
    BackupThread(login, scratchPath("no such folder/copy.fbk"));
    messages.verify();
    EXPECT_TRUE(IsProgressAborted());
    EXPECT_EQ(GetProgressPercent(), kProgressFinished);
    EXPECT_TRUE(isOnline());

    // The mending fails while the database is shut down.
    spoilDataPage();
    messages.expect("Проверка Базы данных нашла повреждения. Резервная копия не создана.");
    BackupThread(login, scratchPath("spoilt.fbk"));
    messages.verify();
    EXPECT_TRUE(IsProgressAborted());
    EXPECT_EQ(GetProgressPercent(), kProgressFinished);
    EXPECT_TRUE(isOnline());
}

/// As a backup that lost the server leaves it: a user is told so, SYSDBA's next backup offers to open it.
TEST_F(ServiceTasks, ADatabaseLeftShutDownIsToldToAUserAndOpenedByTheNextBackup)
{
    const fb::Login admin = currentLogin();
    fb::Service(admin).shutdown(databasePath, 0);
    DbDisconnect();
    LoginUser = testUser(AccessMode::User);
    messages.expect("База данных закрыта для обслуживания.");
    EXPECT_FALSE(DbConnect());
    messages.verify();
    EXPECT_TRUE(messages.last().content.contains("при входе под именем SYSDBA программа предложит открыть"));

    LoginUser = kSuperuserName;
    ASSERT_TRUE(DbConnect());
    const QString folder = scratchPath("copies");
    messages.expect("Открыть Базу данных для всех пользователей?", MessageResult::No);
    EXPECT_EQ(PrepareBackupFile(folder, "copy"), std::nullopt);
    messages.verify();
    messages.expect("База данных уже закрыта для обслуживания.");
    BackupThread(admin, folder + "/copy.FBK");
    messages.verify();
    EXPECT_FALSE(isOnline());

    messages.expect("Открыть Базу данных для всех пользователей?", MessageResult::Yes);
    EXPECT_EQ(PrepareBackupFile(folder, "copy"), folder + "/copy.FBK");
    EXPECT_TRUE(isOnline());
}

TEST_F(ServiceTasks, AWrongPasswordIsShownAndFinishesTheRestore)
{
    fb::Login login = currentLogin();
    login.password += "x";
    messages.expect("Неверные Имя пользователя или Пароль.");
    RestoreThread(login, {writeScratchFile("any.fbk", "rubbish"), scratchPath("never.fdb")});
    EXPECT_TRUE(IsProgressAborted());
    EXPECT_EQ(GetProgressPercent(), kProgressFinished);
}

/// A backup of the demonstration data, made by the program's own worker. The damaged copies go to a server of
/// their own: reaching the end of a backup cut short, the server closes the backup's file twice, and the
/// second time closes whatever file of its other work has just been given that number, such as another test's
/// database.
class DamagedBackups : public DatabaseTest {
protected:
    /// SYSDBA on the server of the damaged copies.
    fb::Login ownServer() const
    {
        fb::Login login = currentLogin();
        login.server = m_server.name();
        return login;
    }

    QByteArray backup()
    {
        const fb::Login login = currentLogin();
        DbDisconnect();
        const QString file = scratchPath("whole.fbk");
        BackupThread(login, file);
        EXPECT_FALSE(IsProgressAborted());
        QFile whole(file);
        EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
        return whole.readAll();
    }

    /// Restores the bytes into a new file; gives the messages, and whether the program called it a success.
    std::pair<QStringList, bool> restore(const QByteArray& bytes, const QString& name)
    {
        RecordedMessages recorded;
        RestoreThread(ownServer(), {writeScratchFile(name + ".fbk", bytes), scratchPath(name + ".fdb")});
        EXPECT_EQ(GetProgressPercent(), kProgressFinished);
        return {recorded.take(), !IsProgressAborted()};
    }

private:
    OwnServer m_server;
};

TEST_F(DamagedBackups, ABackupCutShortIsNoSuccessAndLeavesNoDatabase)
{
    const QByteArray whole = backup();
    for (const int percent : {94, 52, 10}) {
        SCOPED_TRACE(percent);
        const QString name = QString("cut%1").arg(percent);
        const auto [shown, succeeded] = restore(whole.first(whole.size() * percent / 100), name);
        EXPECT_FALSE(succeeded);
        ASSERT_EQ(shown.size(), 1) << shown.join(" / ").toStdString();
        EXPECT_TRUE(shown[0].startsWith("Восстановление из резервной копии не завершено.\n"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("Последняя строка его отчета: «gbak:")) << shown[0].toStdString();
        EXPECT_FALSE(QFile::exists(scratchPath(name + ".fdb")));
    }

    // The whole file is restored, and its new database is the old one.
    const auto [shown, succeeded] = restore(whole, "whole");
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
    EXPECT_TRUE(contentsOf(scratchPath("whole.fdb")) == contentsOf(databasePath));
}

/// A backup carries no checksum: bytes changed in a value come back as a changed value, and only what the
/// server notices can be refused. Whatever it notices leaves no database behind.
TEST_F(DamagedBackups, ChangedBytesThatTheServerRefusesLeaveNoDatabase)
{
    const QByteArray whole = backup();
    int refused = 0;
    for (int twentieth = 1; twentieth < 20; ++twentieth) {
        SCOPED_TRACE(twentieth);
        QByteArray changed = whole;
        const qsizetype at = changed.size() * twentieth / 20;
        for (qsizetype i = at; i < at + 16; ++i)
            changed[i] = static_cast<char>(changed[i] ^ 0x5a);
        const QString name = QString("changed%1").arg(twentieth);
        const auto [shown, succeeded] = restore(changed, name);
        EXPECT_EQ(QFile::exists(scratchPath(name + ".fdb")), succeeded);
        EXPECT_EQ(shown.isEmpty(), succeeded) << shown.join(" / ").toStdString();
        refused += succeeded ? 0 : 1;
    }
    EXPECT_GT(refused, 0);
}

/// The restore never replaces a database, whether or not this computer sees the server's file, and what fails
/// takes away only the file that it made.
TEST_F(DamagedBackups, ARestoreLeavesAnExistingDatabaseByteForByteAndRemovesOnlyWhatItMade)
{
    if (!HiddenServer::canRun())
        GTEST_SKIP() << "the server of another computer is played in a mount namespace, which needs root";
    const QByteArray whole = backup();
    const QString backupFile = scratchPath("whole.fbk");
    const QString cutFile = writeScratchFile("cut.fbk", whole.first(whole.size() / 2));
    const QByteArray existing = readFile(databasePath);
    const QString hidden = scratchPath("server-only");
    const HiddenServer other(hidden, {databasePath});
    const QString name = QFileInfo(databasePath).fileName();

    struct Case {
        const char* server;
        fb::Login login;
        QString folder;
        std::function<std::optional<QByteArray>(const QString&)> file;
    };
    const auto here = [](const QString& path) {
        return QFile::exists(path) ? std::optional(readFile(path)) : std::nullopt;
    };
    const QString local = scratchPath("local");
    QDir().mkpath(local);
    QFile::copy(databasePath, local + '/' + name);
    const Case cases[] = {
        {"this computer's", ownServer(), local, here},
        {"another computer's",
         {other.name(), {}, "SYSDBA", testPassword(), {}},
         hidden,
         [&](const QString& path) { return other.file(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        const QString& folder = c.folder;
        const QString target = folder + '/' + name;
        const auto restore = [&](const QString& from, const QString& to) {
            RecordedMessages recorded;
            RestoreThread(c.login, {from, to});
            EXPECT_EQ(GetProgressPercent(), kProgressFinished);
            return std::pair(recorded.take(), !IsProgressAborted());
        };

        const auto [refusal, replaced] = restore(backupFile, target);
        EXPECT_FALSE(replaced);
        EXPECT_EQ(refusal, QStringList{"База данных с таким именем уже существует.\nПеренесите старую Базу в "
                                       "другой каталог. После восстановления и проверки работоспособности "
                                       "новой Базы, старую можно будет удалить."});
        EXPECT_TRUE(c.file(target) == existing);

        // A backup cut short fails into a new file, which goes.
        const auto [failure, cutRestored] = restore(cutFile, folder + "/cut.fdb");
        EXPECT_FALSE(cutRestored);
        ASSERT_EQ(failure.size(), 1) << failure.join(" / ").toStdString();
        EXPECT_TRUE(failure[0].startsWith("Восстановление из резервной копии не завершено.\n"));
        EXPECT_EQ(c.file(folder + "/cut.fdb"), std::nullopt);

        const auto [shown, restored] = restore(backupFile, folder + "/new.fdb");
        EXPECT_TRUE(restored);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(" / ").toStdString();
        EXPECT_NE(c.file(folder + "/new.fdb"), std::nullopt);
    }
    // The server of another computer kept its files to itself.
    EXPECT_TRUE(QDir(hidden).isEmpty());
}

TEST(ServiceFiles, PathsGetOneSeparatorAndTheDefaultNameTheMinute)
{
    EXPECT_EQ(filePathIn("/srv/copies/", "A", ".FBK"), "/srv/copies/A.FBK");
    EXPECT_EQ(filePathIn("/srv/copies", "A", ".FDB"), "/srv/copies/A.FDB");
    EXPECT_EQ(defaultBackupName(QDateTime({2024, 3, 7}, {9, 5, 59})), "BACKUP_VELMS_07-03-2024_09-05");
}

} // namespace
