// What the crash and concurrency tools of tools/ found worth keeping: a save that fails under the window's
// lock, because another workstation took the record or the server went away, keeps the edits and stores
// nothing.

#include "documents/act_item.h"
#include "documents/record_lock.h"
#include "support/database_test.h"
#include "support/own_server.h"

namespace {

class InterruptedSaves : public DatabaseTest {
protected:
    /// The window's way from "Изменить" to the write, which needs the lock released.
    void startEditing()
    {
        act.record.act.ID = 1;
        ASSERT_EQ(lock.acquire(act), RecordLock::Outcome::Held);
        ASSERT_TRUE(act.LoadRecord(1));
        damagesBefore = act.record.damages.size();
        act.setMode(CardItemMode::Edit);
        act.record.act.PLACE = "правка";
        act.record.damages.append({{RowState::New}}).DAMAGE = "новое";
        ASSERT_EQ(lock.reacquire(act), RecordLock::Outcome::Held);
        ASSERT_TRUE(lock.release());
    }

    void expectEditsKept()
    {
        EXPECT_EQ(act.record.act.PLACE, "правка");
        ASSERT_EQ(act.record.damages.size(), damagesBefore + 1);
        EXPECT_EQ(act.record.damages.back().RowState, RowState::New);
        EXPECT_EQ(act.record.damages.back().ID, 0);
    }

    CAktCardItem act;
    RecordLock lock;
    int damagesBefore = 0;
};

// Between giving up its lock and writing, a window can lose the record to another that starts editing: the
// save is refused rather than overwriting what the other may store, and the record counts as touched.
TEST_F(InterruptedSaves, AnotherWorkstationsLockRefusesTheSave)
{
    connectAs(AccessMode::User);
    startEditing();
    fb::Transaction other = otherTransaction();
    ASSERT_TRUE(fb::Statement(other).run("select ID from AKTS where ID=1 with lock").fetch());

    messages.expect("Произошел конфликт изменения данных.");
    EXPECT_FALSE(act.UpdateRecord());
    expectEditsKept();
    other.commit();
    EXPECT_EQ(lock.reacquire(act), RecordLock::Outcome::Taken);
    EXPECT_NE(value<QString>("select PLACE from AKTS where ID=1"), "правка");
    EXPECT_EQ(count("AKTS_DAMAGES where AKTS_ID=1"), damagesBefore);
}

TEST_F(InterruptedSaves, AServerThatWentAwayIsReportedAndTheEditsStay)
{
    DbDisconnect();
    OwnServer server;
    LoginServer = server.name();
    LoginDbPath = copyTestDatabase(Contents::Demonstration); // a file that no other server has open
    ASSERT_TRUE(DbConnect());
    startEditing();

    server.stop();
    messages.expect("Убедитесь, что сервер Firebird запущен");
    EXPECT_FALSE(act.UpdateRecord());
    expectEditsKept();

    server.start();
    nextAction();
    ASSERT_TRUE(act.UpdateRecord()); // the next transaction connects again
    CAktCardItem stored;
    ASSERT_TRUE(stored.LoadRecord(1));
    EXPECT_EQ(stored.record.act.PLACE, "правка");
    EXPECT_EQ(stored.record.damages.size(), damagesBefore + 1);
    DbDisconnect();
}

} // namespace
