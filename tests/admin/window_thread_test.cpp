// The administration's windows ask the server only through the program's worker, so that over a slow or
// stalled link they go on painting and taking their own messages.

#include "support/program/program_test.h"
#include "support/program/stalled_link.h"
#include "support/window_thread_calls.h"

#include <QTest>

namespace {

using AdminWindowThread = ProgramTest;

/// Long enough for a backup of the demonstration database.
constexpr int kServiceTimeoutMs = 120'000;

/// A window of the ribbon and what a user does in it once it has opened.
struct WindowUse {
    const char* what;
    Command command;
    std::function<void(QWidget& window, ExpectedMessages& messages)> use;
};

TEST_F(AdminWindowThread, TheCommandsOfTheWindowsCallTheServerOnlyThroughTheWorker)
{
    connectAs(AccessMode::Sysdba);
    const std::vector<WindowUse> uses = {
        {"settings saved", Command::Settings,
         [](QWidget& dialog, ExpectedMessages&) {
             type(dialog, "koefMats", "1,25");
             click(dialog, "save");
             click(dialog, "close");
         }},
        {"a backup, and the connection after it", Command::Backup,
         [&](QWidget& dialog, ExpectedMessages& messages) {
             type(dialog, "backupFolder", scratchPath("копии") + "/");
             messages.expect("Операция завершена успешно.");
             click(dialog, "backup");
             EXPECT_TRUE(
                 QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); }, kServiceTimeoutMs));
             click(dialog, "close");
         }},
    };
    for (const WindowUse& use : uses) {
        SCOPED_TRACE(use.what);
        QStringList ways;
        inModalWindow([&] { clickRibbon(use.command); },
                      [&](QWidget& dialog) {
                          const WindowThreadCalls calls;
                          use.use(dialog, messages);
                          messages.verify();
                          ways = calls.where();
                      });
        ways.removeDuplicates();
        EXPECT_TRUE(ways.isEmpty()) << ways.join('\n').toStdString();
    }
    EXPECT_EQ(value<double>("select KOEF_MATS from SETTINGS"), 1.25);
}

using StalledAdminLink = StalledLink;

TEST_F(StalledAdminLink, SettingsSavedWithoutAnAnswerPaintOnAndAreStoredAtTheNextTry)
{
    connectThroughTheRelay(AccessMode::Admin);
    inModalWindow([&] { clickRibbon(Command::Settings); },
                  [&](QWidget& dialog) {
                      type(dialog, "koefMats", "1,25");
                      waitsForTheDeadline([&] { click(dialog, "save"); });
                      EXPECT_EQ(textOf(dialog, "koefMats"), "1,25");
                      EXPECT_EQ(value<double>("select KOEF_MATS from SETTINGS"), 1);

                      click(dialog, "save");
                      click(dialog, "close");
                  });
    EXPECT_EQ(value<double>("select KOEF_MATS from SETTINGS"), 1.25);
}

} // namespace
