#include "platform/argument_recorder/recording.h"
#include "platform/process.h"
#include "support/paths.h"
#include "support/testing.h"

#include <sys/wait.h>

namespace {

/// A child that was not waited for would still be one.
bool hasChildren()
{
    return waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

TEST(DetachedProcess, GetsEachArgumentAsItStandsAndTheInputAlone)
{
    const QString output = scratchPath("recording");
    recordInto(output);
    const QStringList arguments{"/n", "два  слова ", "", "-x", "$HOME;`id` *", "/ps"};
    ASSERT_TRUE(startDetachedProcess(buildPath("bin/argument_recorder"), arguments, "тайна\n"));
    EXPECT_FALSE(hasChildren());

    const std::optional<Recording> recording = awaitRecording(output);
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->arguments, arguments);
    EXPECT_EQ(QString::fromUtf8(recording->input), "тайна\n");
}

TEST(DetachedProcess, TellsWhenTheProgramCannotStart)
{
    const QString recorder = buildPath("bin/argument_recorder");
    for (const QString& program :
         {scratchPath("missing"), writeScratchFile("plain", "echo"), scratchPath("")}) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_FALSE(startDetachedProcess(program, {}));
    }
    // Nobody reads it before the program runs, so it would never fit into the pipe.
    EXPECT_FALSE(startDetachedProcess(recorder, {}, QByteArray(1 << 20, 'x')));
    EXPECT_FALSE(hasChildren());
}

} // namespace
