#include "support/database_test.h"

#include <QProcess>

using testing::HasSubstr;
using testing::Not;

namespace {

struct Answer {
    int exitCode = -1;
    QString output;
    QString errors;
};

/// `tavodb create` as an office runs it against the test server, SYSDBA's password on standard input.
Answer create(const QString& database, const QStringList& options = {})
{
    QProcess tavodb;
    tavodb.start(buildPath("bin/tavodb"),
                 QStringList{"create", "--server", testServer(), database} + options);
    tavodb.write(testPassword().toUtf8() + '\n');
    tavodb.closeWriteChannel();
    if (!tavodb.waitForFinished(120'000) || tavodb.exitStatus() != QProcess::NormalExit)
        return {};
    return {tavodb.exitCode(), QString::fromUtf8(tavodb.readAllStandardOutput()),
            QString::fromUtf8(tavodb.readAllStandardError())};
}

TEST(Tavodb, CreateSaysWhatItMadeAndRefusesAnExistingFileInPlainWords)
{
    const QString database = scratchPath("офис.fdb");
    const Answer made = create(database);
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    EXPECT_EQ(made.output, QString("Made an empty working database: %1 on the server %2, owned by SYSDBA.\n")
                               .arg(database, testServer()));
    EXPECT_EQ(made.errors, "");

    // Whether the file is a database or not, it stays as it was.
    const QString other = writeScratchFile("notes.txt", "not a database");
    for (const QString& existing : {database, other}) {
        SCOPED_TRACE(existing.toStdString());
        const QByteArray before = readFile(existing);
        const Answer refused = create(existing, {"--demo"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.output, "");
        EXPECT_THAT(refused.errors.toStdString(),
                    AllOf(HasSubstr(existing.toStdString() + " already exists on the server"),
                          HasSubstr("never replaced"), Not(HasSubstr("O_CREAT")),
                          Not(HasSubstr("I/O error"))));
        EXPECT_TRUE(readFile(existing) == before);
    }
}

TEST(Tavodb, AFolderThatIsMissingIsNoExistingFile)
{
    const Answer refused = create(scratchPath("missing/office.fdb"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_THAT(refused.errors.toStdString(),
                AllOf(HasSubstr("missing/office.fdb"), Not(HasSubstr("already exists"))));
}

} // namespace
