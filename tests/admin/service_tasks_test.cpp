#include "common/progress.h"
#include "db/service_tasks.h"
#include "support/database_test.h"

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
    messages.expect("validation errors");
    BackupThread(login, scratchPath("spoilt.fbk"));
    messages.verify();
    EXPECT_TRUE(IsProgressAborted());
    EXPECT_EQ(GetProgressPercent(), kProgressFinished);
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

TEST(ServiceFiles, PathsGetOneSeparatorAndTheDefaultNameTheMinute)
{
    EXPECT_EQ(filePathIn("/srv/copies/", "A", ".FBK"), "/srv/copies/A.FBK");
    EXPECT_EQ(filePathIn("/srv/copies", "A", ".FDB"), "/srv/copies/A.FDB");
    EXPECT_EQ(defaultBackupName(QDateTime({2024, 3, 7}, {9, 5, 59})), "BACKUP_VELMS_07-03-2024_09-05");
}

} // namespace
