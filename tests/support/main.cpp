#include "platform/profile.h"
#include "support/paths.h"
#include "support/window_thread_calls.h"

#include <QApplication>

#include <gmock/gmock.h>

namespace {

/// Every test starts as a user who has never run the program.
class FreshProfile : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Profile().clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // A small screen of the common laptops, so that windows sized by their screen are tested as seen; the
    // tests of the windows run again on the smallest ones that the program is made for, named by
    // TAVO_TEST_SCREEN as "1024x768".
    const QStringList size = qEnvironmentVariable("TAVO_TEST_SCREEN", "1366x768").split('x');
    const QString screens = writeScratchFile(
        "screens.json",
        QString(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2}]})")
            .arg(size.value(0), size.value(1))
            .toUtf8());
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("XDG_RUNTIME_DIR", scratchPath({}).toUtf8());
    qputenv("XDG_CONFIG_HOME", scratchPath("config").toUtf8());
    qputenv("XDG_DATA_HOME", scratchPath("data").toUtf8());
    const QApplication application(argc, argv);
    profile::useMainProgram();
    QApplication::setApplicationDisplayName("ТАВО-Оценка");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProfile);
    recordWindowThreadCallsOfTheRun();
    return RUN_ALL_TESTS();
}
