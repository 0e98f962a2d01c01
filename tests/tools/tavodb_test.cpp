/*
 * Runs the built `tavodb` program as a separate process and checks its exit code and the exact
 * words it prints. `create` starts it, hands over the password and collects an `Answer`; the tests
 * compare that with what a user should read. Successful runs report on standard output alone, and
 * refusals give exit code 1 with their reason on standard error. The tests need a running server
 * that can reach the scratch folder, since they look at the database files directly.
 */
#include "support/database_test.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using testing::HasSubstr;
using testing::Not;

namespace {

struct Answer {
    // Stays -1 when the program crashed or did not finish, which matches neither the 0 nor the 1
    // that the tests expect.
    int exitCode = -1;
    QString output;
    QString errors;
};

/// `tavodb create` as an office runs it against the test server, SYSDBA's password on standard input.
Answer create(const QString& database, const QStringList& options = {}, const QString& server = testServer(),
              const QString& password = testPassword(), const QString& folder = {})
{
    QProcess tavodb;
    // Matters for relative database paths. Without a folder the program starts in the test's own.
    tavodb.setWorkingDirectory(folder);
    tavodb.start(buildPath("bin/tavodb"), QStringList{"create", "--server", server, database} + options);
    tavodb.write(password.toUtf8() + '\n');
    // The end of input follows the password, so a program that reads on gets an end instead of
    // waiting.
    tavodb.closeWriteChannel();
    // Two minutes at most; a process still running then is killed when `tavodb` goes out of scope.
    if (!tavodb.waitForFinished(120'000) || tavodb.exitStatus() != QProcess::NormalExit)
        return {};
    return {tavodb.exitCode(), QString::fromUtf8(tavodb.readAllStandardOutput()),
            QString::fromUtf8(tavodb.readAllStandardError())};
}

TEST(Tavodb, CreateSaysWhatItMadeAndRefusesAnExistingFileInPlainWords)
{
    // The Cyrillic name also checks that the path survives the command line, the server and the
    // printed answer.
    const QString database = scratchPath("офис.fdb");
    const Answer made = create(database);
    // Fatal, because the loop below needs this file as its existing database.
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    EXPECT_EQ(made.output, QString("Made an empty working database: %1 on the server %2, owned by SYSDBA.\n")
                               .arg(database, testServer()));
    EXPECT_EQ(made.errors, "");

    // Whether the file is a database or not, it stays as it was.
    const QString other = writeScratchFile("notes.txt", "not a database");
    for (const QString& existing : {database, other}) {
        SCOPED_TRACE(existing.toStdString());
        // The whole content is compared afterwards, so even a header touched by the refused
        // attempt would show.
        const QByteArray before = readFile(existing);
        const Answer refused = create(existing, {"--demo"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.output, "");
        // The message must name the file and say that it is kept, without passing on the server's
        // raw error text.
        EXPECT_THAT(refused.errors.toStdString(),
                    AllOf(HasSubstr(existing.toStdString() + " already exists on the server"),
                          HasSubstr("never replaced"), Not(HasSubstr("O_CREAT")),
                          Not(HasSubstr("I/O error"))));
        EXPECT_TRUE(readFile(existing) == before);
    }
}

TEST(Tavodb, AFolderThatIsMissingIsNoExistingFile)
{
    // The server fails to create the file here as well, but for another reason, and the message
    // must not mix up the two.
    const Answer refused = create(scratchPath("missing/office.fdb"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_THAT(refused.errors.toStdString(),
                AllOf(HasSubstr("missing/office.fdb"), Not(HasSubstr("already exists"))));
}

TEST(Tavodb, ARelativePathIsTheUsersFolderOnThisComputerAndRefusedElsewhere)
{
    const QString folder = scratchPath("office");
    // The folder has to be there first: as the test above shows, a missing one makes `create`
    // fail.
    QDir().mkpath(folder + "/data");
    const Answer made = create("data/relative.fdb", {}, testServer(), testPassword(), folder);
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    EXPECT_THAT(made.output.toStdString(),
                HasSubstr(folder.toStdString() + "/data/relative.fdb on the server"));
    // Looks on this computer's disk, which proves that the relative path was completed with the
    // program's working folder and not the server's.
    EXPECT_TRUE(QFile::exists(folder + "/data/relative.fdb"));

    // An address reserved for documentation. The expected text speaks of the path alone, not of a
    // server that fails to answer.
    const Answer refused = create("data/elsewhere.fdb", {}, "192.0.2.1/3050", testPassword(), folder);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.errors,
              "tavodb: data/elsewhere.fdb is a relative path, which the server 192.0.2.1/3050 "
              "would take from its own working folder: give the whole path on that server.\n");
}

/// One line each, in plain words; the server's own after it on request.
TEST(Tavodb, CommonFailuresAreOnePlainLine)
{
    // Each case spoils one thing, the server or the password, and leaves the other right.
    const struct {
        const char* name;
        QString server;
        QString password;
        QString line;
    } cases[] = {
        {"no server", "localhost/1", testPassword(),
         "tavodb: no Firebird server answers at localhost/1: start it, or name the right one with --server.\n"},
        {"a wrong password", testServer(), testPassword() + "x",
         QString("tavodb: the server %1 refused the user SYSDBA with that password.\n").arg(testServer())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer plain = create(scratchPath("failing.fdb"), {}, c.server, c.password);
        EXPECT_EQ(plain.exitCode, 1);
        // Compared as a whole, so a second line or any added detail fails the test.
        EXPECT_EQ(plain.errors, c.line);
        const Answer verbose = create(scratchPath("failing.fdb"), {"--verbose"}, c.server, c.password);
        // `line` ends in its line break, so the plain sentence must stand complete and the details
        // begin on the next line.
        EXPECT_TRUE(verbose.errors.startsWith(c.line));
        EXPECT_GT(verbose.errors.size(), c.line.size());
    }
}

} // namespace
