/*
 * Runs the program's startup checks against a prepared profile, database and local HTTP server,
 * and watches which questions, windows and popups follow. The questions about a replaced or shut
 * down database are answered through queued messages, and a second run shows that they are not
 * repeated. The update check works in the background, so its tests wait for a request or a popup
 * while events are processed.
 */
#include "admin/loopback_http.h"
#include "admin/startup_checks.h"
#include "db/session.h"
#include "platform/firebird/service.h"
#include "platform/profile.h"
#include "platform/version.h"
#include "support/program/program_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

namespace {

using StartupChecks = ProgramTest;

// Gives the visible update popup, or null if there is none. Hidden windows are passed over, so a
// popup that was closed but not yet deleted does not count.
QWidget* popup()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "updatePopup" && window->isVisible())
            return window;
    }
    return nullptr;
}

TEST_F(StartupChecks, TheImportOfAReplacedDatabaseIsOfferedOnce)
{
    const auto unconfigured = LoopbackHttp::installationWith("");
    const QString old = scratchPath("old.fdb");
    // Either answer removes the stored path, so each round has to set it again. Only Yes opens the
    // import window, with the old path already filled in as the source.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        Profile().setValue("DBPath_old", old);
        messages.expect("При обновлении Программы старый файл Базы данных был заменен на новый.", answer);
        if (answer == MessageResult::Yes) {
            inModalWindow([&] { RunStartupChecks(frame()); },
                          [&](QWidget& dialog) {
                              EXPECT_EQ(textOf(dialog, "source"), old);
                              click(dialog, "close");
                          });
        } else {
            RunStartupChecks(frame());
        }
        messages.verify();
        EXPECT_EQ(Profile().text("DBPath_old"), "");
    }
    RunStartupChecks(frame()); // and no question
}

TEST_F(StartupChecks, SysdbaIsOfferedToOpenADatabaseLeftShutDown)
{
    const auto unconfigured = LoopbackHttp::installationWith("");
    const fb::Login admin = currentLogin();
    // The offer is meant for SYSDBA, so the test is worth nothing under another login.
    ASSERT_EQ(admin.user, kSuperuserName);
    fb::Service(admin).shutdown(admin.database, 0);
    messages.expect("Открыть Базу данных для всех пользователей?", MessageResult::Yes);
    RunStartupChecks(frame());
    messages.verify();
    // An ordinary user's connection is the proof, as a database that is shut down refuses it.
    EXPECT_NO_THROW(
        fb::Database({testServer(), admin.database, testUser(AccessMode::User), testPassword()}).connect());
    RunStartupChecks(frame()); // and no question
}

TEST_F(StartupChecks, ANewerPublishedBuildIsToldInAPopupAndNothingNewerInNothing)
{
    LoopbackHttp server;
    const auto installation =
        LoopbackHttp::installationWith(server.address(), "https://example.org/загрузка");
    // With no stored entry the check at start is on.
    Profile().remove("Settings/CheckUpdateByStart");

    server.serve(LoopbackHttp::versionFile(GetProgramVersion(), "2110"));
    RunStartupChecks(frame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, 5000));
    // That no popup comes cannot be waited for as an event, so the answer gets a little time after
    // its request has been counted.
    QTest::qWait(100);
    EXPECT_FALSE(popup());

    server.serve(LoopbackHttp::versionFile(GetProgramVersion(), "2111"));
    RunStartupChecks(frame());
    ASSERT_TRUE(QTest::qWaitFor([] { return popup() != nullptr; }, 5000));
    QWidget& shown = *popup();
    EXPECT_EQ(textOf(shown, "databaseLine"), "База данных:  версия 2111");
    // The published program version equals the running one, so the popup has a line for the
    // database alone.
    EXPECT_FALSE(findControl(shown, "programLine"));
    EXPECT_EQ(textOf(shown, "downloadLink"), "https://example.org/загрузка");
    QTest::qWait(400); // faded in
    screenshot(shown, "update-popup");
    click(shown, "closePopup");
    settle();
    EXPECT_FALSE(popup());

    Profile().setValue("Settings/CheckUpdateByStart", 0);
    RunStartupChecks(frame());
    QTest::qWait(200);
    // The two earlier runs made one request each; the third, with the check switched off, adds
    // none.
    EXPECT_EQ(server.requests(), 2);
}

TEST(StartupCheck, AServerThatNeverAnswersHoldsUpNeitherStartNorExit)
{
    LoopbackHttp server;
    server.serve({}, true);
    const auto installation = LoopbackHttp::installationWith(server.address());
    Profile().remove("Settings/CheckUpdateByStart");
    QElapsedTimer timer;
    timer.start();
    {
        // The window is destroyed at the end of this block while the request is still unanswered.
        // The limit of 1500 ms after it covers the 300 ms wait and leaves little for the
        // destruction, so waiting there for the server would fail the test.
        QWidget window;
        RunStartupChecks(window);
        EXPECT_LT(timer.elapsed(), 500);
        QTest::qWait(300);
    }
    EXPECT_LT(timer.elapsed(), 1500);
}

} // namespace
