/*
 * Gives a database test its own copy of a prebuilt database and two ways into it: the shared
 * session, which the code under test uses, and a second connection that sees only what was
 * committed. The constructor copies the file and connects as SYSDBA; the destructor disconnects
 * and drops the cached settings. Refused writes are steered through variables of the shared
 * session, which triggers read, so they concern that connection alone and end with it.
 * runRefusingWrite sets and reads them, and refuseEachWriteOf repeats it with a rising number
 * until a save gets through.
 */
#include "support/database_test.h"

#include "admin/database_contents.h"

#include "db/settings.h"
#include "tavodb/script.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

namespace {

QString serverFile(const QString& name)
{
    const QString path = buildPath("test-server/" + name);
    if (!QFile::exists(path))
        throw std::runtime_error("the test server is not running: use ./test or tools/test-server");
    return path;
}

fb::Database connectAsSuperuser(const QString& path)
{
    fb::Database database({testServer(), path, kSuperuserName, testPassword()});
    database.connect();
    return database;
}

/// See faults.sql.
void tellTriggers(const QString& table, const QString& verdict)
{
    // Read access is enough, as a context variable is no table row; it also outlives the
    // transaction. The fetch is what makes the server evaluate the function.
    fb::Transaction transaction(*SharedDatabase(), fb::Access::Read);
    transaction.start();
    fb::Statement(transaction)
        .run("select rdb$set_context('USER_SESSION', ?, ?) from RDB$DATABASE", table, verdict)
        .fetch();
}

/// Sets or, with a null value, removes a variable of the shared session.
void setSessionVariable(const QString& name, const QString& value)
{
    fb::Transaction transaction(*SharedDatabase(), fb::Access::Read);
    transaction.start();
    fb::Statement statement(transaction);
    if (value.isNull())
        statement.run("select rdb$set_context('USER_SESSION', ?, null) from RDB$DATABASE", name);
    else
        statement.run("select rdb$set_context('USER_SESSION', ?, ?) from RDB$DATABASE", name, value);
    statement.fetch();
}

QString sessionVariable(const QString& name)
{
    fb::Transaction transaction(*SharedDatabase(), fb::Access::Read);
    transaction.start();
    fb::Statement statement(transaction);
    statement.run("select coalesce(rdb$get_context('USER_SESSION', ?), '') from RDB$DATABASE", name);
    statement.fetch();
    return statement.text(1);
}

} // namespace

QString testUser(AccessMode mode)
{
    // Indexed by the value of AccessMode, so the names must stand in the order of its enumerators.
    constexpr const char* kUsers[] = {"TEST_ADMIN", "TEST_USER", "TEST_VIEWER", "TEST_STRANGER",
                                      kSuperuserName};
    return kUsers[static_cast<int>(mode)];
}

QString testPassword()
{
    return readFile(serverFile("password")).trimmed();
}

void DatabaseTest::nextAction()
{
    // A bare QEvent with the type of a press: an event filter on the application may look at its
    // type but must not cast it to QMouseEvent.
    QEvent press(QEvent::MouseButtonPress);
    QCoreApplication::sendEvent(qApp, &press);
}

QString testServer()
{
    return "localhost/" + readFile(serverFile("port")).trimmed();
}

QString copyTestDatabase(Contents contents)
{
    static int copies = 0;
    // QFile::copy does not overwrite, so each copy in the process needs a new number.
    const QString path = scratchPath(QString("copy-%1.fdb").arg(++copies));
    if (!QFile::copy(serverFile(contents == Contents::Working ? "working.fdb" : "demonstration.fdb"), path))
        throw std::runtime_error("cannot copy the test database");
    return path;
}

void downgradeDatabase(const QString& path, int structure)
{
    const fb::Database database = connectAsSuperuser(path);
    // Walks down one structure at a time: from 12 to 10 it would run 11.sql and then 10.sql.
    for (int version = kStructureVersion - 1; version >= structure; --version)
        runScript(database, sourcePath(QString("tests/support/structures/%1.sql").arg(version)));
}

DatabaseTest::DatabaseTest(Contents contents) : databasePath(copyTestDatabase(contents))
{
    connectAs(AccessMode::Sysdba);
}

DatabaseTest::~DatabaseTest()
{
    EXPECT_EQ(TransactionDepth(), 0);
    DbDisconnect();
    invalidateSettings();
}

void DatabaseTest::connectAs(AccessMode mode)
{
    // DbConnect takes no arguments, so the login has to stand in these globals before it is
    // called.
    LoginServer = testServer();
    LoginDbPath = databasePath;
    LoginUser = testUser(mode);
    LoginPassword = testPassword();
    CurrentAccessMode = mode;
    invalidateSettings();
    ASSERT_TRUE(DbConnect());
}

void DatabaseTest::downgrade(int structure)
{
    DbDisconnect();
    m_other.reset();
    downgradeDatabase(databasePath, structure);
    connectAs(CurrentAccessMode);
}

fb::Transaction DatabaseTest::otherTransaction()
{
    // Connects at first use; downgrade resets it, and the next call connects again.
    if (!m_other)
        m_other = connectAsSuperuser(databasePath);
    fb::Transaction transaction(*m_other, fb::Access::Write);
    transaction.start();
    return transaction;
}

void DatabaseTest::execute(const QString& script)
{
    for (const QString& sql : splitScript(script)) {
        fb::Transaction transaction = otherTransaction();
        fb::Statement(transaction).run(sql);
        transaction.commit();
    }
}

void DatabaseTest::refuseWrites(const QString& table)
{
    tellTriggers(table, "refuse");
}

void DatabaseTest::allowWrites(const QString& table)
{
    tellTriggers(table, "allow");
}

DatabaseTest::RefusedRun DatabaseTest::runRefusingWrite(int write, const std::function<void()>& save)
{
    setSessionVariable("TEST_WRITES", "0");
    setSessionVariable("TEST_REFUSED", {});
    // Set last, after the counter and the earlier refusal are cleared, so the count starts with
    // the first write of save.
    setSessionVariable("TEST_REFUSE_AT", QString::number(write));
    save();
    RefusedRun run{.table = sessionVariable("TEST_REFUSED"),
                   .writes = sessionVariable("TEST_WRITES").toInt()};
    setSessionVariable("TEST_REFUSE_AT", {});
    return run;
}

void DatabaseTest::refuseEachWriteOf(const std::function<void()>& save, const std::function<void()>& check)
{
    const auto before = contentsOf(databasePath);
    // A failure from before this call must not stop the loop at the first attempt.
    const bool failedBefore = HasFailure();
    // For a save of three writes, attempts 1 to 3 are refused and the fourth goes through with 3
    // writes, which is write - 1.
    for (int write = 1;; ++write) {
        // Whether this write comes is known only afterwards, so its message is expected at every attempt.
        messages.expect(kRefusedWrite);
        const RefusedRun run = runRefusingWrite(write, save);
        if (run.table.isEmpty()) {
            // The save got through with fewer writes than this: the retry, and no message was owed.
            messages.withdrawLast();
            EXPECT_EQ(run.writes, write - 1);
            EXPECT_GT(run.writes, 0) << "the save wrote nothing";
            break;
        }
        SCOPED_TRACE(QString("write %1 of the save, in %2").arg(write).arg(run.table).toStdString());
        messages.verify();
        EXPECT_EQ(TransactionDepth(), 0);
        const auto after = contentsOf(databasePath);
        for (const auto& [table, rows] : before)
            EXPECT_EQ(after.at(table), rows) << table.toStdString();
        check();
        if (!failedBefore && HasFailure())
            break; // once is enough to tell
    }
}
