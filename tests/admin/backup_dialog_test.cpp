/*
 * Drives the backup dialog against a running Firebird server. One test backs up and restores while
 * a second user is connected and then compares the two databases row by row; the other gives the
 * dialog a folder that cannot be made, no file at all and a damaged file. An expected message has
 * to be registered before the click or wait that brings it up, and is verified afterwards.
 */
#include "admin/database_contents.h"
#include "admin/logins.h"
#include "platform/profile.h"
#include "support/program/program_test.h"

#include <QFile>
#include <QProgressBar>
#include <QTest>

namespace {

using Backup = ProgramTest;

/// Long enough for the server's ten seconds and the work after them.
constexpr int kServiceTimeoutMs = 120'000;

// The close button is disabled while the service runs, so its return marks the end. qWaitFor keeps
// processing events, which the dialog needs to make progress. A timeout is recorded as a failure,
// but the test goes on.
void waitForTheService(QWidget& dialog)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); }, kServiceTimeoutMs));
}

TEST_F(Backup, WithAnotherUserAttachedTheCopyRestoresWithEveryRowAndPhotograph)
{
    // This connection is held open through the whole dialog: it causes the question about active
    // users, and at the end it shows that the backup cut it off.
    fb::Database other({testServer(), databasePath, testUser(AccessMode::User), testPassword()});
    other.connect();
    const QString folder = scratchPath("копии");
    const QString restored = scratchPath("restored/BASE.FDB");

    inModalWindow([&] { clickRibbon(Command::Backup); },
                  [&](QWidget& dialog) {
                      EXPECT_TRUE(textOf(dialog, "backupName").startsWith("BACKUP_VELMS_"));
                      EXPECT_EQ(textOf(dialog, "restoreName"), "BASE_VELMS");
                      type(dialog, "backupFolder", folder + "/");
                      // Replaces the suggested name, so that the file to restore from is known
                      // below as copy.FBK.
                      type(dialog, "backupName", "copy");
                      messages.expect("База данных имеет активные соединения других пользователей.",
                                      MessageResult::Yes);
                      click(dialog, "backup");
                      messages.verify();

                      // The server gives the other user ten seconds, while the window goes on.
                      auto& bar = control<QProgressBar>(dialog, "backupProgress");
                      EXPECT_TRUE(bar.isVisible());
                      EXPECT_FALSE(control(dialog, "close").isEnabled());
                      EXPECT_FALSE(control(dialog, "restore").isEnabled());
                      // close() returns false when the window refuses, so the user cannot leave a
                      // running operation this way either.
                      EXPECT_FALSE(dialog.close());
                      QTest::qWait(1000);
                      // Read about one second and three seconds into the operation, both within
                      // the ten seconds of waiting, so the bar must move before any copying
                      // starts.
                      const int before = bar.value();
                      QTest::qWait(2000);
                      EXPECT_GT(bar.value(), before);
                      screenshot(dialog, "backup-running");
                      // Registered before the wait, because the message comes up while the wait is
                      // processing events.
                      messages.expect("Операция завершена успешно.");
                      waitForTheService(dialog);
                      messages.verify();
                      EXPECT_FALSE(bar.isVisible());

                      // The copy made above is now in the way. Answering No must start nothing,
                      // hence the bar that stays hidden.
                      messages.expect("Резервная копия с таким именем уже существует.", MessageResult::No);
                      click(dialog, "backup");
                      EXPECT_FALSE(bar.isVisible());

                      type(dialog, "backupFile", folder + "/copy.FBK");
                      type(dialog, "restoreFolder", QFileInfo(restored).path());
                      type(dialog, "restoreName", "BASE");
                      messages.expect("Операция завершена успешно.");
                      click(dialog, "restore");
                      waitForTheService(dialog);
                      messages.verify();

                      // The restore above has made BASE.FDB, so the same click is now refused.
                      messages.expect("База данных с таким именем уже существует.");
                      click(dialog, "restore");
                      screenshot(dialog, "backup");
                      EXPECT_EQ(dialog.height(), dialog.heightForWidth(dialog.width())) << "no empty band";
                      click(dialog, "close");
                  });
    EXPECT_EQ(Profile().text("Settings/BackupFolder"), folder + "/");
    EXPECT_THROW(fb::Transaction(other, fb::Access::Read).start(), fb::SQLException) << "cut off";

    // The program works on in the database it was logged in to.
    EXPECT_EQ(LoginDbPath, databasePath);
    // Makes sure that there are photographs, since otherwise the comparison at the end would prove
    // nothing about them.
    EXPECT_GT(count("AKTS_PHOTOS where PHOTO is not null"), 0);
    {
        const CTransactionGuard guard(fb::Access::Read);
        EXPECT_TRUE(
            DbRun([](fb::Statement& statement) { statement.run("select count(*) from AKTS").fetch(); }));
    }

    EXPECT_EQ(modeOnLogin(restored, testUser(AccessMode::User), testPassword()), AccessMode::User);
    const auto original = contentsOf(databasePath);
    // contentsOf has an entry only for tables with rows, so this rules out two nearly empty
    // databases passing as equal.
    EXPECT_GT(original.size(), 50u);
    // Compared inside EXPECT_TRUE, so that a failure does not print both databases in full as
    // EXPECT_EQ would.
    EXPECT_TRUE(original == contentsOf(restored));
}

TEST_F(Backup, ADamagedFileOrAFolderThatCannotBeMadeEndsInAMessageAndAWorkingDatabase)
{
    const QString restored = scratchPath("from-damaged/BASE.FDB");
    inModalWindow([&] { clickRibbon(Command::Backup); },
                  [&](QWidget& dialog) {
                      // Nobody can create a folder under /proc, not even root, so this fails
                      // whatever user runs the test.
                      type(dialog, "backupFolder", "/proc/копии");
                      messages.expect("Не удалось создать папку.");
                      click(dialog, "backup");
                      messages.verify();

                      // No backup file has been entered yet, so the restore is refused at once and
                      // no wait is needed.
                      messages.expect("Выберите файл резервной копии БД.");
                      click(dialog, "restore");
                      messages.verify();

                      type(dialog, "backupFile", writeScratchFile("damaged.FBK", QByteArray(100'000, 'x')));
                      type(dialog, "restoreFolder", QFileInfo(restored).path());
                      type(dialog, "restoreName", "BASE");
                      messages.expect("Сборка БД");
                      click(dialog, "restore");
                      waitForTheService(dialog);
                      messages.verify(); // and no success
                      EXPECT_FALSE(control(dialog, "restoreProgress").isVisible());
                      click(dialog, "close");
                  });
    // A failed restore must leave no file behind, and the query after it shows that the program
    // can still read its own database.
    EXPECT_FALSE(QFile::exists(restored));
    const CTransactionGuard guard(fb::Access::Read);
    EXPECT_TRUE(DbRun([](fb::Statement& statement) { statement.run("select count(*) from AKTS").fetch(); }));
}

} // namespace
