#include "support/program/program_test.h"

using MainFrame = ProgramTest;

TEST_F(MainFrame, AboutBoxShowsBothVersions)
{
    execute("update SETTINGS set BUILD=12345");
    connectAs(AccessMode::Viewer);
    inModalWindow([&] { clickRibbon(Command::About); },
                  [](QWidget& about) {
                      EXPECT_THAT(textOf(about, "programVersion").toStdString(),
                                  testing::MatchesRegex("[0-9]+(\\.[0-9]+){3}"));
                      EXPECT_EQ(textOf(about, "databaseVersion"), "12345");
                      screenshot(about, "about");
                      click(about, "close");
                  });
}
