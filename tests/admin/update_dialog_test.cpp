/*
 * Applies update files through the updates window and checks published versions against a local
 * HTTP server. An update file is divided into sections headed by a build number, and sections not
 * newer than the database's build are skipped; the tests follow which commands stay stored when
 * one fails, and what the closing message says of a rerun. Both the update and the check go on
 * after their click returns, so the helpers wait until a button is enabled again before messages
 * are verified. Rows are then read back by SQL, and the build from the window or the settings.
 */
#include "admin/loopback_http.h"
#include "admin/published_version.h"
#include "db/login.h"
#include "db/settings.h"
#include "db/tables/calculations.h"
#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/version.h"
#include "support/program/program_test.h"

#include <QElapsedTimer>
#include <QTest>

#include <zlib.h>

namespace {

using Updates = ProgramTest;

// The longest wait for one update to finish, in milliseconds.
constexpr int kUpdateTimeoutMs = 60'000;

/// As docs/update-files.md tells: Windows-1251, compressed.
QString updateFile(const QString& name, const QString& text)
{
    const QString path = scratchPath(name);
    const std::optional<QByteArray> bytes = cp1251::encode(text);
    EXPECT_TRUE(bytes);
    gzFile file = gzopen(QFile::encodeName(path).constData(), "wb");
    gzwrite(file, bytes->constData(), static_cast<unsigned>(bytes->size()));
    gzclose(file);
    return path;
}

// Reads a text of the source tree as UTF-8; updateFile then encodes it again for the program.
QString readSource(const QString& relative)
{
    QFile file(sourcePath(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Starts the update and returns when the close button is enabled again, which marks its end.
// qWaitFor keeps processing events, so messages can come up during the wait; their expectations
// must be queued before this call.
void applyUpdate(QWidget& dialog, const QString& path)
{
    type(dialog, "updateFile", path);
    click(dialog, "updateDatabase");
    EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); }, kUpdateTimeoutMs));
}

TEST_F(Updates, TheExampleRunsItsNewerSectionsOnce)
{
    // The results below depend on the starting build: the example leads from 2110 to 2112.
    ASSERT_EQ(GetSettingsBuild(), 2110);
    // The example is taken from the documentation itself, so a change there that no longer runs
    // fails here.
    const QString example = updateFile("catalogue.udb", readSource("docs/catalogue-update.txt"));
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      EXPECT_EQ(textOf(dialog, "databaseBuild"), "Текущая версия Базы данных: 2110");
                      messages.expect("Укажите файл обновления.");
                      click(dialog, "updateDatabase");
                      messages.verify();

                      messages.expect("База данных успешно обновлена до версии 2112.");
                      applyUpdate(dialog, example);
                      messages.verify();
                      EXPECT_EQ(textOf(dialog, "databaseBuild"), "Текущая версия Базы данных: 2112");
                      EXPECT_FALSE(control(dialog, "updateProgress").isVisible());

                      // The field still names the example, but the database is now at 2112 and
                      // none of its sections is newer.
                      messages.expect("Список обновлений пуст.");
                      click(dialog, "updateDatabase");
                      messages.verify();

                      // Section 2113 is newer than the stored 2112, so the file cannot be passed
                      // over as already applied, and its contents have to be judged.
                      messages.expect("Файл обновления поврежден.");
                      type(dialog, "updateFile", writeScratchFile("damaged.udb", "[DBBUILD=2113]\nx;\n\n"));
                      click(dialog, "updateDatabase");
                      messages.verify();

                      // The Cyrillic name matters here: plain ASCII text has the same bytes in
                      // UTF-8 and Windows-1251, and could not show the wrong encoding.
                      messages.expect("Файл обновления записан в кодировке UTF-8.");
                      type(dialog, "updateFile",
                           writeScratchFile("utf8.udb", "[DBBUILD=2113]\nupdate COLORS set NAME='Синий';\n"));
                      click(dialog, "updateDatabase");
                      messages.verify();
                      EXPECT_TRUE(messages.last().content.contains("кодировке Windows-1251"));
                      screenshot(dialog, "updates");
                      click(dialog, "close");
                  });
    EXPECT_EQ(value<QString>("select FULL_NAME from UNIT_CODES where ID=101"), "Погонный метр");
    EXPECT_EQ(value<double>("select KOEFF from COLORS where ID=901"), 1.2);
    EXPECT_EQ(value("select count(*) from EXTRAS where ID=901 and NAME='Защита картера'"), 1);
}

TEST_F(Updates, AFailingStatementUndoesWhatFollowedTheLastCommitAndSaysWhatWasStored)
{
    // The message below counts commands within their section, COMMIT included. Section 2111 has
    // four inserts, the update of BUILD and COMMIT, so its COMMIT is command 6; in section 2112
    // the insert and the update come first, so the failing one is command 3.
    QString text = "[DBBUILD=2111]\n";
    for (int id = 801; id <= 804; ++id)
        text += QString("insert into EXTRAS (ID, NAME) values (%1, 'до');\n").arg(id);
    // Row 806 and build 2112 are written after the last COMMIT, so the failure has to undo both
    // and leave the build at 2111.
    text += "update SETTINGS set BUILD=2111;\nCOMMIT;\n[DBBUILD=2112]\n"
            "insert into EXTRAS (ID, NAME) values (806, 'после');\nupdate SETTINGS set BUILD=2112;\n"
            "insert into NO_SUCH_TABLE values (1);\n";
    // This file has no COMMIT, so its failure at command 2 leaves nothing stored. Its section is
    // 2112 because the first file has brought the database to 2111 by then.
    const QString untouched = "[DBBUILD=2112]\ninsert into EXTRAS (ID, NAME) values (807, 'после');\n"
                              "insert into NO_SUCH_TABLE values (1);\n";
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      // Two messages come for one failure: first the server's error with the
                      // table's name, then the summary, which is the one that last() gives.
                      messages.expect("NO_SUCH_TABLE");
                      messages.expect("Обновление Базы данных выполнено не полностью.");
                      applyUpdate(dialog, updateFile("failing.udb", text));
                      messages.verify(); // and no success
                      EXPECT_EQ(
                          messages.last().content,
                          "Ошибка в команде 3 раздела [DBBUILD=2112] файла обновления. Команды файла до "
                          "последней выполненной команды COMMIT (команда 6 раздела [DBBUILD=2111]) "
                          "сохранены в Базе данных, команды после нее отменены. Повторный запуск того же "
                          "файла продолжит обновление с раздела [DBBUILD=2112]; сохраненные команды не будут "
                          "выполнены еще раз.");
                      // The window shows the committed build and not the 2112 that was set and
                      // undone.
                      EXPECT_EQ(textOf(dialog, "databaseBuild"), "Текущая версия Базы данных: 2111");

                      messages.expect("NO_SUCH_TABLE");
                      messages.expect("Обновление Базы данных не выполнено.");
                      applyUpdate(dialog, updateFile("untouched.udb", untouched));
                      messages.verify();
                      EXPECT_EQ(messages.last().content,
                                "Ошибка в команде 2 раздела [DBBUILD=2112] файла обновления. Ни одна команда "
                                "файла не сохранена: База данных осталась такой, какой была до обновления.");
                      EXPECT_EQ(textOf(dialog, "databaseBuild"), "Текущая версия Базы данных: 2111");
                      screenshot(dialog, "updates-failed");
                      click(dialog, "close");
                  });
    // Rows 801 to 804 were committed with the first file; 806 and 807 were undone, and 805 is in
    // neither file.
    EXPECT_EQ(column("select ID from EXTRAS where ID between 801 and 807 order by ID"),
              (std::vector<qint64>{801, 802, 803, 804}));
    EXPECT_EQ(value("select BUILD from SETTINGS"), 2111);
}

/// A second run goes by the build that the stored part left.
TEST_F(Updates, AfterAPartialUpdateTheMessageSaysWhatARerunWillDo)
{
    const char* const kFailing = "insert into NO_SUCH_TABLE values (1);\n";
    // The files run in this order on one database, each with the text that must end its message.
    // The first commits a row but leaves the build at 2110, so a rerun would repeat that one
    // command. The second commits build 2111, so a rerun skips its section, and the undone row 813
    // has to be added separately. The third commits 2112 and fails before section 2113, so a rerun
    // starts there, without the undone row 814.
    const std::pair<QString, QString> kFiles[] = {
        {"[DBBUILD=2111]\ninsert into EXTRAS (ID, NAME) values (811, 'a');\nCOMMIT;\n" + QString(kFailing),
         "Повторный запуск того же файла начнет с раздела [DBBUILD=2111] и выполнит еще раз уже сохраненные "
         "команды этого раздела и следующих, всего 1."},
        {"[DBBUILD=2111]\ninsert into EXTRAS (ID, NAME) values (812, 'b');\nupdate SETTINGS set BUILD=2111;\n"
         "COMMIT;\ninsert into EXTRAS (ID, NAME) values (813, 'c');\n" +
             QString(kFailing),
         "Повторный запуск того же файла не выполнит ни одной команды: версия Базы данных уже 2111. Отмененные "
         "команды раздела [DBBUILD=2111] нужно выполнить отдельно."},
        {"[DBBUILD=2112]\nupdate SETTINGS set BUILD=2112;\nCOMMIT;\ninsert into EXTRAS (ID, NAME) values (814, "
         "'d');\n" +
             QString(kFailing) + "[DBBUILD=2113]\ninsert into EXTRAS (ID, NAME) values (815, 'e');\n",
         "Повторный запуск того же файла продолжит обновление с раздела [DBBUILD=2113]; сохраненные команды не "
         "будут выполнены еще раз. Отмененные команды раздела [DBBUILD=2112] он не выполнит, так как версия "
         "Базы данных уже 2112: их нужно выполнить отдельно."},
    };
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      for (const auto& [text, rerun] : kFiles) {
                          SCOPED_TRACE(text.toStdString());
                          messages.expect("NO_SUCH_TABLE");
                          messages.expect("Обновление Базы данных выполнено не полностью.");
                          applyUpdate(dialog, updateFile("partial.udb", text));
                          messages.verify();
                          // Only the end of the message is compared, where the advice on a rerun
                          // stands; the test before this one checks the whole text.
                          EXPECT_TRUE(messages.last().content.endsWith(rerun))
                              << messages.last().content.toStdString();
                      }
                      click(dialog, "close");
                  });
}

TEST_F(Updates, AnOlderStructureIsBroughtUpToDateAndTheRibbonComesAlive)
{
    // The structure is made older than the program expects, so the login tells the user to update
    // and the contracts button stays disabled until that is done.
    downgrade(2102);
    messages.expect("Обновите Базу данных.");
    logIn(currentLogin(), false);
    ASSERT_TRUE(DbVersionMismatch);
    frame().InitAfterLogin();
    EXPECT_EQ(GetSettingsBuild(), 2110);
    EXPECT_FALSE(control(frame(), commandName(Command::Contracts)).isEnabled());

    // A second user's connection, which makes the update ask before it cuts others off. It stays
    // open in this test so that its loss can be seen afterwards.
    fb::Database other({testServer(), databasePath, testUser(AccessMode::User), testPassword()});
    other.connect();
    // The reverse of what the structure 2103 added.
    const QString wear = "IZNOS_CALCTYPE D_FLAG default -1, add IZNOS_P1 D_NUMBER, add IZNOS_P2 D_NUMBER, "
                         "add IZNOS_P3 D_NUMBER, add IZNOS_P4 D_NUMBER";
    // Section 2110 equals the database's build and must be skipped, so row 777 may not appear. In
    // section 2111 the COMMIT stands between the new columns and the statements that fill them, as
    // Firebird makes a structure change usable only once it is committed.
    const QString upgrade =
        updateFile("2103.udb", "[DBBUILD=2110]\n"
                               "insert into EXTRAS (ID, NAME) values (777, 'applied long ago');\n"
                               "[DBBUILD=2111]\n"
                               "alter table SETTINGS add METODIK D_FLAG;\n"
                               "alter table CONCLUSIONS add METODIK D_FLAG, add " +
                                   wear +
                                   ";\n"
                                   "alter table CONCL_PARTS add KOL D_FLAG default 1, add " +
                                   wear +
                                   ";\n"
                                   "COMMIT;\n"
                                   "update CONCLUSIONS set METODIK=1, IZNOS_CALCTYPE=-1;\n"
                                   "update CONCL_PARTS set KOL=1, IZNOS_CALCTYPE=-1;\n"
                                   "update SETTINGS set VERSION=2103, BUILD=2111, METODIK=1;\n");
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      messages.expect("База данных имеет активные соединения других пользователей.",
                                      MessageResult::Yes);
                      messages.expect("База данных успешно обновлена до версии 2111.");
                      applyUpdate(dialog, upgrade);
                      messages.verify();
                      click(dialog, "close");
                  });
    EXPECT_THROW(fb::Transaction(other, fb::Access::Read).start(), fb::SQLException) << "cut off";
    // The session goes on without a new login: the getters already give the new version and
    // method, and the ribbon button is enabled.
    EXPECT_EQ(GetSettingsVersion(), 2103);
    EXPECT_EQ(GetSettingsMetodik(), 1);
    EXPECT_EQ(count("EXTRAS where ID=777"), 0) << "the section of the build that the database has";
    EXPECT_TRUE(control(frame(), commandName(Command::Contracts)).isEnabled());
    // "is distinct from" also counts rows where METODIK is null, which a plain "<>" would leave
    // out.
    EXPECT_EQ(value("select count(*) from CONCLUSIONS where METODIK is distinct from 1"), 0);
    // Reading through the program's own table type shows that its field list fits the upgraded
    // structure, including the added KOL.
    _CONCL_PARTS parts;
    parts.CONCL_ID = 1;
    EXPECT_EQ(selected(parts).Rows[0].KOL, 1);
}

TEST_F(Updates, ACheckThatEndsDuringAnUpdateIsToldAfterItAgainstTheUpdatedBuild)
{
    LoopbackHttp server;
    const auto installation = LoopbackHttp::installationWith(server.address());
    // The published build 2111 is newer than the database at the moment of the click, but equal to
    // it once the update is done.
    server.serve(LoopbackHttp::versionFile(GetProgramVersion(), "2111"));
    // Cutting the other user off gives the answer time to come while the worker has the session.
    fb::Database other({testServer(), databasePath, testUser(AccessMode::User), testPassword()});
    other.connect();
    const QString update = updateFile("2111.udb", "[DBBUILD=2111]\nupdate SETTINGS set BUILD=2111;\n");
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      messages.expect("База данных имеет активные соединения других пользователей.",
                                      MessageResult::Yes);
                      // The order of these two is the point: the check is started first, yet its
                      // result is told after the update's. Measured against the old build 2110 it
                      // would have offered 2111, and not called both versions the latest.
                      messages.expect("База данных успешно обновлена до версии 2111.");
                      messages.expect("Вы используете самые свежие версии Программы и Базы данных.");
                      click(dialog, "checkUpdates");
                      applyUpdate(dialog, update);
                      // No separate wait for the check is needed: its message has to be shown by
                      // the time applyUpdate returns.
                      messages.verify();
                      EXPECT_EQ(server.requests(), 1);
                      EXPECT_TRUE(control(dialog, "checkUpdates").isEnabled());
                      click(dialog, "close");
                  });
}

TEST_F(Updates, TheDialogLeadsToTheDownloadPageOnlyWhereThereIsOne)
{
    for (const QString address : {"", "https://example.org/files"}) {
        execute("update SETTINGS set UPDATE_URL='" + address + "'");
        // The row was changed by SQL behind the program's back, so the cached settings must be
        // dropped before the window reads the address.
        invalidateSettings();
        inModalWindow([&] { clickRibbon(Command::Updates); },
                      [&](QWidget& dialog) {
                          // The introduction may end by announcing an address exactly when one is
                          // stored; otherwise the sentence would lead to nothing.
                          EXPECT_EQ(textOf(dialog, "updateIntro").endsWith("можно по адресу:"),
                                    !address.isEmpty());
                          screenshot(dialog, address.isEmpty() ? "updates-no-address" : "updates");
                          click(dialog, "close");
                      });
    }
}

/// Without an update page, nowhere to open: the user is told where the update is to be had.
TEST_F(Updates, ANewerVersionWithoutAnUpdatePageOffersNoBrowser)
{
    LoopbackHttp server;
    const auto installation = LoopbackHttp::installationWith(server.address(), "");
    execute("update SETTINGS set UPDATE_URL=''");
    invalidateSettings();
    server.serve(LoopbackHttp::versionFile("99.0.0.0", "2111"));
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      messages.expect("Программа:\n  доступно обновление 99.0.0.0.");
                      click(dialog, "checkUpdates");
                      EXPECT_TRUE(
                          QTest::qWaitFor([&] { return control(dialog, "checkUpdates").isEnabled(); }, 5000));
                      messages.verify();
                      // A lone OK button shows that this is a notice and not a question whether to
                      // open a page.
                      EXPECT_EQ(messages.last().buttons, MessageButtons::Ok);
                      EXPECT_EQ(messages.last().content, "Адрес страницы обновлений не указан в настройках. "
                                                         "Обновление можно получить у поставщика Программы.");
                      click(dialog, "close");
                  });
}

TEST_F(Updates, TheCheckComparesWithThePublishedFileAndKeepsTheOptionOnClosing)
{
    LoopbackHttp server;
    const auto installation = LoopbackHttp::installationWith(server.address());
    std::vector<QString> opened;
    Profile().remove("Settings/CheckUpdateByStart");
    // One round of the check: publishes the given bytes, queues the expected message with its
    // answer, clicks, and waits up to five seconds for the button to be enabled again before
    // verifying.
    const auto check = [&](QWidget& dialog, const QByteArray& published, const QString& expected,
                           MessageResult answer = MessageResult::Ok) {
        server.serve(published);
        messages.expect(expected, answer);
        click(dialog, "checkUpdates");
        EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "checkUpdates").isEnabled(); }, 5000));
        messages.verify();
    };
    const QString running = GetProgramVersion();
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      EXPECT_TRUE(control<QAbstractButton>(dialog, "checkAtStart").isChecked());
                      // The database is at 2110 throughout. The same published build means no
                      // update, 2111 is offered, and the older 2109 in the third round is not,
                      // though the newer program version there is.
                      check(dialog, LoopbackHttp::versionFile(running, "2110"),
                            "Вы используете самые свежие версии Программы и Базы данных.");
                      check(dialog, LoopbackHttp::versionFile(running, "2111"),
                            "Программа:\n  обновлений нет.\n\nБаза данных:\n  доступно обновление 2111.\n",
                            MessageResult::No);
                      check(dialog, LoopbackHttp::versionFile("99.0.0.0", "2109"),
                            "Программа:\n  доступно обновление 99.0.0.0.\n\nБаза данных:\n  обновлений нет.");
                      // This is well-formed XML, but its version comes from an entity declared in
                      // the document; such a file is reported as unreadable and not expanded.
                      check(dialog, "<!DOCTYPE v [<!ENTITY a 'x'>]><v><p>&a;</p><b>1</b></v>",
                            "Не удалось прочитать сведения об обновлениях.");
                      EXPECT_TRUE(dialog.isVisible());
                      click(dialog, "checkAtStart");
                      // The window is left by Escape and not by its close button, and the cleared
                      // option must be stored all the same.
                      QTest::keyClick(&dialog, Qt::Key_Escape);
                  });
    EXPECT_EQ(Profile().value("Settings/CheckUpdateByStart").toInt(), 0);

    // A server that goes on answering a byte at a time: the check gives up at its limit, as for one that does
    // not answer.
    server.trickle(QByteArray(kPublishedVersionMaxBytes - 1, ' '), std::chrono::milliseconds(500));
    // The padding is one byte short of the size limit, so it is not its size that ends the check.
    // At one byte each half second, steady progress must not extend the time limit either.
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      QElapsedTimer timer;
                      timer.start();
                      messages.expect("Не удалось соединится с сервером обновлений.");
                      click(dialog, "checkUpdates");
                      // The button is disabled while a check runs, so a second one cannot be
                      // started over it.
                      EXPECT_FALSE(control(dialog, "checkUpdates").isEnabled());
                      EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "checkUpdates").isEnabled(); },
                                                  kPublishedVersionTotalLimit.count() + 5000));
                      messages.verify();
                      EXPECT_LT(timer.elapsed(), kPublishedVersionTotalLimit.count() + 5000);
                      // The busy cursor must not stay behind after a check that was given up.
                      EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
                      click(dialog, "close");
                  });

    const auto unconfigured = LoopbackHttp::installationWith("");
    // The count so far, so that the last step can show that a check with no server configured
    // sends nothing.
    const int served = server.requests();
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      // The option cleared in the first window comes back cleared in a new one.
                      EXPECT_FALSE(control<QAbstractButton>(dialog, "checkAtStart").isChecked());
                      messages.expect("Не удалось соединится с сервером обновлений.");
                      click(dialog, "checkUpdates");
                      // Verified right after the click, with no wait: without a server there is
                      // nothing to wait for, and the failure is told at once.
                      messages.verify();
                      click(dialog, "close");
                  });
    EXPECT_EQ(server.requests(), served);
}

} // namespace
