/*
 * Checks that a call to the database server is given up once the deadline has passed without an
 * answer, and that slow but steady answers are not. Connections go through a relay which the tests
 * stall, slow down or set to forward again. The deadline is global to the process, so the fixture
 * shortens it and puts the old one back.
 */
#include "platform/firebird/deadline.h"
#include "platform/firebird/statement.h"
#include "support/database_test.h"
#include "support/link_relay.h"

#include <QElapsedTimer>

namespace {

using namespace std::chrono_literals;

/// A connection through the relay, with a short deadline.
class Deadline : public DatabaseTest {
protected:
    // The base class prepares its database first, still under the old deadline; only then is it
    // cut to two seconds.
    Deadline() : DatabaseTest(Contents::Working), m_previous(fb::callDeadline()) { fb::setCallDeadline(2s); }
    ~Deadline() override { fb::setCallDeadline(m_previous); }

    fb::Database throughRelay()
    {
        return fb::Database({relay.server(), databasePath, kSuperuserName, testPassword()});
    }

    LinkRelay relay;

private:
    std::chrono::milliseconds m_previous;
};

// Gives 0 when the call throws nothing; exceptions of other types pass through to the test.
int engineCodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const fb::SQLException& error) {
        return error.engineCode();
    }
    return 0;
}

TEST_F(Deadline, AStalledCallIsGivenUpAndTheNextConnectionWorks)
{
    fb::Database database = throughRelay();
    database.connect();
    fb::Transaction transaction(database, fb::Access::Read);
    transaction.start();
    fb::Statement statement(transaction);
    ASSERT_TRUE(statement.run("select count(*) from RDB$RELATIONS").fetch());

    relay.stall();
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(engineCodeOf([&] { statement.run("select count(*) from RDB$FIELDS").fetch(); }),
              fb::engine::kNoAnswer);
    // Slightly under the two seconds, to allow for coarse timers; the upper bound leaves room for
    // giving up the connection.
    EXPECT_GE(waited.elapsed(), 1900);
    EXPECT_LT(waited.elapsed(), 6000);
    EXPECT_TRUE(database.lost());

    // The link has to work again before the reconnection, which would otherwise run into the
    // deadline as well.
    relay.forward();
    database.disconnect();
    database.connect();
    fb::Transaction again(database, fb::Access::Read);
    again.start();
    EXPECT_TRUE(fb::Statement(again).run("select count(*) from RDB$RELATIONS").fetch());
}

TEST_F(Deadline, ASlowLinkThatAnswersIsNotCutOff)
{
    fb::Database database = throughRelay();
    database.connect();
    fb::Transaction transaction(database, fb::Access::Write);
    transaction.start();
    // About four seconds of data at 4 KB/s, each fetch well within the deadline.
    relay.slow(4096);
    fb::Statement statement(transaction);
    int rows = 0;
    QElapsedTimer waited;
    waited.start();
    // The filler makes a row at least 150 bytes, so 100 rows need over 15000 / 4096 = 3.6 seconds.
    // The whole query outlasts the deadline, which therefore has to count per call.
    for (statement.run("select cast(RDB$FIELD_NAME as varchar(200)) || rpad('', 150, 'x') from RDB$FIELDS "
                       "rows 100");
         statement.fetch();)
        ++rows;
    EXPECT_EQ(rows, 100);
    EXPECT_GT(waited.elapsed(), 2500); // longer than the deadline, and still answered
    relay.forward();
    transaction.commit();
}

TEST_F(Deadline, AConnectionToAServerThatNeverAnswersIsGivenUp)
{
    relay.stall();
    fb::Database database = throughRelay();
    QElapsedTimer waited;
    waited.start();
    EXPECT_NE(engineCodeOf([&] { database.connect(); }), 0);
    EXPECT_LT(waited.elapsed(), 6000);
    EXPECT_FALSE(database.connected());
}

} // namespace
