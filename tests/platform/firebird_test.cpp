/*
 * Tests the fb layer against a real server: values and blobs, reuse of statements, failed logins,
 * creation of databases, the script splitter and the service manager. Most tests write through a
 * statement and read back through it, using a scratch table made by the fixture. Signal handlers
 * and the shutdown at exit are covered too, because the client library interferes with both.
 */
#include "db/queries.h"
#include "platform/firebird/service.h"
#include "support/database_test.h"
#include "tavodb/script.h"

#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <dlfcn.h>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::Property;
using testing::Throws;
using testing::ThrowsMessage;

// For use with EXPECT_THAT on a callable: the matcher runs it and compares the engine code of the
// exception.
auto throwsEngineCode(int code)
{
    return Throws<fb::SQLException>(Property(&fb::SQLException::engineCode, code));
}

class Firebird : public DatabaseTest {
protected:
    Firebird() : DatabaseTest(Contents::Working)
    {
        execute("create table T (I bigint, S smallint, N numeric(9,2), X varchar(8), D date, M time, "
                "TS timestamp, B blob)");
    }
};

TEST_F(Firebird, ValuesComeBackAsWritten)
{
    fb::Statement statement(otherTransaction());
    const Timestamp stamp{QDate(2024, 2, 29), QTime(23, 59, 58, 123)};
    // The integer needs more than 32 bits. The text fills its eight characters exactly: two
    // blanks, four signs, two blanks; reading drops the trailing blanks and keeps the leading
    // ones.
    statement.run("insert into T (I, S, N, X, D, M, TS) values (?,?,?,?,?,?,?)", 1LL << 40, -7, 12.34,
                  QString("  ё№'\\  "), QDate(1, 1, 1), stamp.time, stamp);
    ASSERT_TRUE(statement.run("select * from T").fetch());
    EXPECT_EQ(statement.integer(1), 1LL << 40);
    EXPECT_EQ(statement.integer(2), -7);
    EXPECT_EQ(statement.number(3), 12.34);
    EXPECT_EQ(statement.text(4), "  ё№'\\");
    EXPECT_EQ(statement.date(5), QDate(1, 1, 1));
    EXPECT_EQ(statement.time(6), stamp.time);
    EXPECT_EQ(statement.timestamp(7), stamp);
    // Reading a text column as an integer is refused, not converted.
    EXPECT_THROW(statement.integer(4), fb::LogicException);
    // Lets the server compare the timestamp, since writing and reading could be wrong in the same
    // way and still agree.
    EXPECT_TRUE(statement.run("select 1 from T where TS = '2024-02-29 23:59:58.123'").fetch());
}

TEST_F(Firebird, EmptyValuesBecomeNullOnlyAsAsked)
{
    fb::Statement statement(otherTransaction());
    for (const fb::NullIf nullIf : {fb::NullIf::Empty, fb::NullIf::Never}) {
        statement.run("delete from T");
        statement.prepare("insert into T (I, X, D, M, TS) values (?,?,?,?,?)");
        statement.set(1, 0, nullIf);
        statement.set(2, QString(), nullIf);
        // No choice is passed for dates and times: a null date, midnight and an empty timestamp
        // become null in both rounds.
        statement.set(3, QDate());
        statement.set(4, QTime(0, 0));
        statement.set(5, Timestamp{});
        statement.execute();

        ASSERT_TRUE(statement.run("select I, X, D, M, TS from T").fetch());
        EXPECT_EQ(statement.isNull(1), nullIf == fb::NullIf::Empty);
        EXPECT_EQ(statement.isNull(2), nullIf == fb::NullIf::Empty);
        EXPECT_TRUE(statement.isNull(3) && statement.isNull(4) && statement.isNull(5));
        // Filled with other values first, to show that read() overwrites them when the column is
        // null.
        qint64 number = 42;
        QString text = "old";
        QDate date(2000, 1, 1);
        statement.read(number, text, date);
        EXPECT_TRUE(number == 0 && text.isEmpty() && date.isNull());
    }
}

TEST_F(Firebird, ScrambledNamesKeepEveryCharacter)
{
    // Both examples fit 256 minus the byte: A is 65 and gives 191, B is 66 and gives 190.
    EXPECT_EQ(ScrambleName("AB"), "їѕ"); // bytes 191 and 190
    // h is 104 and gives 152, Щ is 217 and gives 39, the final а is 224 and gives 32. Trailing
    // blanks are dropped from plain text, so here they must survive or the name would lose its
    // end.
    const QString name = "h Щ рама";     // scrambles to the unassigned byte, an apostrophe and a final blank
    fb::Statement statement(otherTransaction());
    statement.prepare("insert into T (X) values (?)");
    statement.set(1, name, fb::NullIf::Never, fb::Names::Scrambled);
    statement.execute();
    ASSERT_TRUE(statement.run("select X from T").fetch());
    EXPECT_EQ(statement.text(1, fb::Names::Scrambled), name);
    EXPECT_NE(statement.text(1), name);
}

TEST_F(Firebird, BlobsKeepEveryByte)
{
    fb::Statement statement(otherTransaction());
    // Empty, a single byte, and sizes up to one beyond the 64 KB that a blob segment can hold, so
    // the largest has to be written in several pieces.
    for (const int size : {0, 1, 32000, 100'001}) {
        QByteArray bytes(size, '\0');
        // Only odd positions get random bytes; the zeros between them would cut the data short if
        // it were treated as a C string.
        for (int i = 1; i < size; i += 2)
            bytes[i] = static_cast<char>(QRandomGenerator::global()->generate());
        statement.run("insert into T (I, B) values (?,?)", size,
                      fb::Blob::create(statement.transaction(), bytes));
        ASSERT_TRUE(statement.run("select B from T where I=?", size).fetch());
        // Compared as a bool, so that a failure prints the size and not a hundred thousand bytes.
        EXPECT_TRUE(statement.blob(1)->readAll() == bytes) << size;
    }
}

TEST_F(Firebird, ReusedStatementsStartClean)
{
    fb::Transaction transaction = otherTransaction();
    fb::Statement statement(transaction);
    const QString sql = "select RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_ID >= ? order by 1";
    ASSERT_TRUE(statement.run(sql, 3).fetch()); // left in the middle of its rows
    // The sibling runs the same text with a cursor of its own: it starts at 5 while the first
    // statement goes on from 3 to 4.
    fb::Statement beside = statement.sibling();
    ASSERT_TRUE(beside.run(sql, 5).fetch() && statement.fetch());
    EXPECT_EQ(statement.integer(1), 4);
    EXPECT_EQ(beside.integer(1), 5);

    // The commit ends the open cursor, so the fetch below must be refused even though a new
    // transaction has started.
    transaction.commit();
    transaction.start();
    EXPECT_THROW(statement.fetch(), fb::LogicException);
    statement.prepare(sql);
    EXPECT_THROW(statement.execute(), fb::LogicException); // the old parameter is forgotten
    EXPECT_THROW(statement.integer(1), fb::LogicException);
    ASSERT_TRUE(statement.run(sql, 7).fetch());
    EXPECT_EQ(statement.integer(1), 7);

    // The statement on T is closed but may stay compiled for reuse; dropping the table has to
    // release it.
    statement.run("select * from T").close();
    statement.run("drop table T"); // is not "in use" by what was kept
    transaction.commit();
}

TEST_F(Firebird, FailedConnectionsTellWhy)
{
    // Changes one field in a fresh copy of the good login and returns a callable that connects
    // with it. The copy is captured by value, since the matcher calls it after this function has
    // returned.
    const auto connecting = [&](auto change) {
        fb::Login login = currentLogin();
        change(login);
        return [login] { fb::Database(login).connect(); };
    };
    EXPECT_THAT(connecting([](auto& l) { l.password = "wrong"; }), throwsEngineCode(fb::engine::kBadLogin));
    EXPECT_THAT(connecting([](auto& l) { l.database += "x"; }), throwsEngineCode(fb::engine::kIoError));
    // The part after the slash is the port; port 1 is expected to have no server.
    EXPECT_THAT(connecting([](auto& l) { l.server = "localhost/1"; }),
                throwsEngineCode(fb::engine::kNetworkError));
    // Missing names are caught before the server is asked, hence a LogicException and not an
    // engine code.
    EXPECT_THAT(connecting([](auto& l) { l.database.clear(); }),
                ThrowsMessage<fb::LogicException>(HasSubstr("Введите имя Базы данных.")));
    EXPECT_THAT(connecting([](auto& l) { l.user.clear(); }),
                ThrowsMessage<fb::LogicException>(HasSubstr("Введите имя пользователя.")));
}

TEST_F(Firebird, CreationNeverReplacesADatabase)
{
    fb::Login login = currentLogin();
    login.database = scratchPath("новая база.fdb");
    createDatabase(login, Contents::Working);
    // The whole file is compared, so a refused creation may not have altered a single byte.
    const QByteArray before = readFile(login.database);
    EXPECT_THROW(createDatabase(login, Contents::Demonstration), fb::SQLException);
    EXPECT_TRUE(readFile(login.database) == before);

    LoginDbPath = login.database;
    ASSERT_TRUE(DbConnect());
    const CTransactionGuard guard(fb::Access::Read);
    // Forced writes on, version 2103 and no parts, which is what the working contents start with.
    // The dialect is the condition: any other than 3 would give no row.
    EXPECT_EQ(
        LoadQueryText("select MON$FORCED_WRITES || ' ' || VERSION || ' ' || (select count(*) from PARTS) "
                      "from MON$DATABASE, SETTINGS where MON$SQL_DIALECT=?",
                      3),
        "1 2103 0");
}

TEST(Script, SplitsOutsideLiteralsAndComments)
{
    // The semicolon and quote in the comment neither split nor open a literal, and the doubled
    // quote keeps the literal open up to the one after "(". A list of rows becomes one insert per
    // row, while the comma inside f(1, 2) separates nothing.
    EXPECT_EQ(splitScript("-- a; b'\ninsert into T (A) values ('x;''), ('), -- c\n(f(1, 2)); delete from T;"),
              (QStringList{"insert into T (A) values ('x;''), (')", "insert into T (A) values (f(1, 2))",
                           "delete from T"}));
}

// Does nothing; the test compares only its address.
void noteSignal(int) {}

/// The file of the code that handles the signal; empty for the default or an ignored signal.
std::string handlerFile(int signal)
{
    struct sigaction action {};
    // A null new action changes nothing and just reads the current one. dladdr then names the
    // library or program in which the handler's address lies.
    sigaction(signal, nullptr, &action);
    Dl_info info{};
    if (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN ||
        !dladdr(reinterpret_cast<void*>(action.sa_handler), &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

// The client library sets handlers of its own at its first attachment, the fixture's, which would leave the
// program running, without its connections, after SIGTERM or SIGINT.
TEST_F(Firebird, AttachmentsLeaveTheProgramsSignalHandlers)
{
    for (const int signal : {SIGTERM, SIGINT})
        EXPECT_THAT(handlerFile(signal), Not(HasSubstr("fbclient"))) << signal;

    // The first check covers the fixture's attachment; this one sets a handler of the program and
    // then makes both a new attachment and a service connection.
    const auto before = std::signal(SIGTERM, noteSignal);
    fb::Database({testServer(), databasePath, kSuperuserName, testPassword()}).connect();
    fb::Service service(currentLogin());
    struct sigaction action {};
    sigaction(SIGTERM, nullptr, &action);
    EXPECT_EQ(action.sa_handler, &noteSignal);
    std::signal(SIGTERM, before);
}

TEST_F(Firebird, ServiceKeepsUsers)
{
    fb::Service service(currentLogin());
    // Users belong to the server, not to the test's database, so the process number keeps
    // simultaneous runs apart.
    const QString name = "PASSING" + QString::number(QCoreApplication::applicationPid());
    service.addUser({.name = name, .password = "first", .lastName = "Примеров"});
    // Only the password is given; the last name set before must remain.
    service.modifyUser({.name = name, .password = "второй"});
    EXPECT_THAT(valuesOf(service.users(), &fb::User::lastName), Contains("Примеров"));
    EXPECT_NO_THROW(fb::Database({testServer(), databasePath, name, "второй"}).connect());
    EXPECT_THROW(service.addUser({.name = name, .password = "again"}), fb::SQLException);
    service.removeUser(name);
    EXPECT_THAT(valuesOf(service.users(), &fb::User::name), Not(Contains(name)));
}

TEST_F(Firebird, ServiceMaintainsBacksUpAndRestores)
{
    execute("insert into T (I) values (5)");
    fb::Service service(currentLogin());
    // An ordinary user, because a shut down database still admits its administrator.
    const fb::Login user{testServer(), databasePath, testUser(AccessMode::User), testPassword()};
    service.shutdown(databasePath, 0);
    EXPECT_THROW(fb::Database(user).connect(), fb::SQLException);
    service.repair(databasePath);
    service.restart(databasePath);
    EXPECT_NO_THROW(fb::Database(user).connect());
    service.sweep(databasePath);

    service.backup(databasePath, scratchPath("copy.fbk"));
    // Restored under another name, so the row found there can come only from the backup.
    service.restore(scratchPath("copy.fbk"), scratchPath("restored.fdb"));
    auto restored = OpenSecondDatabase(scratchPath("restored.fdb"));
    ASSERT_TRUE(restored && restored->run("select I from T").fetch());
    EXPECT_EQ(restored->integer(1), 5);

    // Failures of the service must arrive as exceptions too: a folder that does not exist, and a
    // file that is no backup.
    EXPECT_THROW(service.backup(databasePath, scratchPath("missing/copy.fbk")), fb::SQLException);
    EXPECT_THROW(service.restore(writeScratchFile("bad.fbk", "rubbish"), scratchPath("bad.fdb")),
                 fb::SQLException);
}

} // namespace

TEST_F(Firebird, AProgramThatExitsHoldingConnectionsEndsWithoutACrash)
{
    // The client library shuts itself down in exit() before the program's statics give back their handles.
    QProcess program;
    program.start(buildPath("bin/exit_with_connection"),
                  {testServer(), databasePath, kSuperuserName, testPassword()});
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // 3 is what the program passes to exit() after its statics hold the connection and the
    // statement. It returns 2 when connecting failed, in which case the shutdown would not have
    // been tested.
    EXPECT_EQ(program.exitCode(), 3) << program.readAllStandardError().toStdString();
}
